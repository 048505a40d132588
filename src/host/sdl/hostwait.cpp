/*
 * Lets a thread sleep on the display socket and an eventfd together, so that a ring from another
 * thread ends the sleep early. Without a socket, the ring is an event pushed into SDL's queue
 * instead.
 */
#include "host/sdl/hostwait.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace {

std::atomic<int> WakeFd{-1};
std::atomic<uint32_t> WakeEventType{0};
std::atomic<bool> ThroughSdl{false};

}  // namespace

int HostConnectionOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL reads the version to know the struct's layout, so it must be filled in before the call.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    return ConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
  return -1;
}

bool OpenWakeUp(bool throughSdl) {
  CloseWakeUp();
  const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (fd < 0) return false;
  const uint32_t type = SDL_RegisterEvents(1);
  if (type == static_cast<uint32_t>(-1)) {
    close(fd);
    return false;
  }
  // The descriptor is stored last: a ring that sees it also sees the matching type and mode.
  WakeEventType = type;
  ThroughSdl = throughSdl;
  WakeFd = fd;
  return true;
}

void CloseWakeUp() {
  // The exchange hands the descriptor to one caller only, so it is not closed twice.
  const int fd = WakeFd.exchange(-1);
  if (fd >= 0) close(fd);
}

void RingWakeUp() {
  const int fd = WakeFd.load();
  if (fd < 0) return;
  if (ThroughSdl) {
    SDL_Event event{};
    event.type = WakeEventType.load();
    SDL_PushEvent(&event);
    return;
  }
  const uint64_t one = 1;
  // A full counter still wakes the waiter; nothing is lost by a failed write.
  [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
}

bool IsWakeUpEvent(const SDL_Event& event) {
  // Zero is the type before any wake-up was opened and matches nothing.
  return event.type != 0 && event.type == WakeEventType.load();
}

bool WaitForHostInput(int connection, long microseconds) {
  pollfd p[2] = {{connection, POLLIN, 0}, {WakeFd.load(), POLLIN, 0}};
  // To the microsecond: a picture waiting for the next refresh is shown at
  // it, not up to a millisecond later.
  const timespec limit{microseconds / 1'000'000, (microseconds % 1'000'000) * 1000};
  // Without a wake-up only the connection is polled, and p[1].revents stays 0.
  const int ready = ppoll(p, p[1].fd >= 0 ? 2 : 1, &limit, nullptr);
  if (ready < 0) return true;
  if ((p[1].revents & POLLIN) != 0) {
    // One read empties the counter: three rings before it make a single wake.
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t taken = read(p[1].fd, &count, sizeof count);
  }
  return (p[0].revents & POLLIN) != 0;
}

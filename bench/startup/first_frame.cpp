// Starts a program on the X display and reports, in milliseconds from the
// start, when the display first drew anything and when it first drew a
// pixel that is not black; then, half a second later, the program's peak
// memory and its threads; then ends it with SIGTERM.
//
//   first_frame PROGRAM [ARGUMENTS...]
//   prints: first-draw-ms first-non-black-ms peak-KiB threads
//
// The display reports every drawing through its DAMAGE extension, watched
// on the root window, so nothing is polled and the program is not slowed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

bool AnyNonBlack(Display* display, Window root, const XRectangle& area) {
  if (area.width == 0 || area.height == 0) return false;
  XImage* image =
      XGetImage(display, root, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool found = false;
  for (int y = 0; y < area.height && !found; ++y) {
    for (int x = 0; x < area.width && !found; ++x) found = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
  }
  XDestroyImage(image);
  return found;
}

// A line of /proc/PID/status, such as "VmHWM:", as its number.
long StatusField(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_frame PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "first_frame: cannot open the display\n");
    return 2;
  }
  int eventBase = 0, errorBase = 0;
  if (!XDamageQueryExtension(display, &eventBase, &errorBase)) {
    std::fprintf(stderr, "first_frame: the display has no DAMAGE extension\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XDamageCreate(display, root, XDamageReportRawRectangles);
  // The damage of what the screen already shows comes first; it is not the
  // program's.
  XSync(display, False);
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
  }

  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  double firstDraw = -1, firstFrame = -1;
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  while (firstFrame < 0 && MsSince(start) < 10000) {
    if (XPending(display) == 0) {
      poll(&fd, 1, 100);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != eventBase + XDamageNotify) continue;
    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
    const double at = MsSince(start);
    if (firstDraw < 0) firstDraw = at;
    if (AnyNonBlack(display, root, damage.area)) firstFrame = at;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const long peak = StatusField(pid, "VmHWM:");
  const long threads = StatusField(pid, "Threads:");
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  XCloseDisplay(display);
  std::printf("%.1f %.1f %ld %ld\n", firstDraw, firstFrame, peak, threads);
  return firstFrame < 0 ? 1 : 0;
}

// The window front end's table: SDL set-up, the poll hook's event pump,
// presenting, the idle wait, and the ending on close, Ctrl-C, SIGTERM or
// SIGHUP.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/common/png.h"
#include "host/sdl/fullscreen.h"
#include "host/sdl/hostwait.h"
#include "host/sdl/input.h"
#include "host/sdl/options.h"
#include "host/sdl/picture.h"
#include "host/sdl/recorder.h"
#include "host/sdl/renderer.h"
#include "host/sdl/sdl_library.h"
#include "host/sdl/stretch.h"
#include "host/sdl/texture.h"
#include "host/sdl/viewport.h"
#include "host/sdl/window_frontend.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"
#include "platform/runtime.h"
#include "platform/timer.h"
#include "platform/vga.h"

namespace {

using Clock = std::chrono::steady_clock;

// Polls in a row that find nothing new before the pump waits for the host.
// A few, so that a routine that polls several times in one step of its work
// is not slowed down, while a loop that only waits for input sleeps.
constexpr int IdlePollsBeforeWait = 3;
// The wait ends with host input or the tick thread's ring after each tick;
// this only bounds it should neither come (a signal to end the program is
// seen by the next poll).
constexpr int LongestWaitMs = 100;
// Asking the host for events costs a round of system calls, and the program
// polls far more often than input can arrive, so the queue is read at most
// this often between waits (a wait reads it too).
constexpr auto PumpInterval = std::chrono::microseconds(250);
// When waiting on the display's socket, SDL's queue is still read before a
// wait this often, for anything that reaches it by another way.
constexpr auto FullPumpInterval = std::chrono::milliseconds(200);

struct WindowHost {
  FrontEndOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  Stretcher stretcher;
  bool windowShown = false;
  Viewport viewport;
  Picture picture;
  Clock::time_point lastPresent{};
  Clock::time_point lastPump{};
  Clock::time_point lastFullPump{};
  int connection = -1;        // the display's socket, -1 for SDL's own wait
  bool talkedToHost = false;  // drawing since the last read may have queued events
  Clock::duration refresh = std::chrono::microseconds(16667);
  int idlePolls = 0;
  uint32_t seenTicks = 0;
  bool ending = false;  // the host asked the machine to halt
  bool shotTaken = false;
  // Input latency, when asked for (VIMO_LATENCY_LOG): from reading input to
  // presenting the first picture after it, one line of microseconds each.
  std::FILE* latencyLog = nullptr;
  bool inputUnshown = false;
  Clock::time_point inputRead{};
};

// The host's side lives outside the program's heap: it is not program
// memory, and the heap statistics count the program's records only.
// Made when a window starts: a run that never opens one (a headless run of
// the same program) does not pay for its picture buffers.
std::optional<WindowHost> HostStorage;
WindowHost* Host = nullptr;

volatile std::sig_atomic_t StopSignalled = 0;
constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void OnStopSignal(int) {
  StopSignalled = 1;
}

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // A second signal while the first is still on its way ends the process
  // the ordinary way, in case the program has stopped polling.
  action.sa_flags = SA_RESETHAND;
  // SIGHUP is the terminal going away: the session ends as it would on
  // Ctrl-C, with its recording completed.
  for (const int signal : StopSignals) sigaction(signal, &action, nullptr);
}

void RestoreSignalHandlers() {
  for (const int signal : StopSignals) std::signal(signal, SIG_DFL);
}

void UpdateViewport() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(Host->renderer, &w, &h);
  // The scale asked for sets the window's first size; from then on the
  // picture takes the largest whole scale the window has room for, so it
  // follows a resize and fills the display in fullscreen.
  Host->viewport = PlacePicture(w, h, MaxScale);
}

void RenderPicture() {
  SDL_SetRenderDrawColor(Host->renderer, 0, 0, 0, 255);
  SDL_RenderClear(Host->renderer);
  const Viewport& v = Host->viewport;
  const SDL_Rect to{v.x, v.y, v.Width(), v.Height()};
  DrawStretched(Host->renderer, Host->texture, PictureRows(Host->picture), to, Host->stretcher);
}

void ShowPicture() {
  // Frames are paced from the start of one to the start of the next, so
  // the time a frame takes to draw does not delay the one after it.
  const Clock::time_point started = Clock::now();
  ComposePicture(Host->picture);
  UploadChangedRows(Host->texture, Host->picture);
  const Viewport& v = Host->viewport;
  if (!PresentChangedRows(Host->window, Host->renderer, Host->texture, Host->picture,
                          SDL_Rect{v.x, v.y, v.Width(), v.Height()})) {
    RenderPicture();
    SDL_RenderPresent(Host->renderer);
  }
  Host->lastPresent = started;
  Host->talkedToHost = true;
  if (Host->inputUnshown) {
    Host->inputUnshown = false;
    if (Host->latencyLog != nullptr) {
      const auto us =
          std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - Host->inputRead);
      std::fprintf(Host->latencyLog, "%lld\n", static_cast<long long>(us.count()));
    }
  }
  // The window appears with the program's first graphics frame, so a run
  // whose graphics mode is refused ends without a window ever showing.
  if (!Host->windowShown && Host->picture.shown.graphics) {
    SDL_ShowWindow(Host->window);
    SDL_RaiseWindow(Host->window);
    Host->windowShown = true;
  }
}

// The window's picture as the renderer holds it, written as a PNG.
void TakeShot() {
  if (Host->options.shotPath.empty() || Host->shotTaken) return;
  Host->shotTaken = true;
  RenderPicture();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(Host->renderer, &w, &h);
  std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * h);
  if (SDL_RenderReadPixels(Host->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           w * static_cast<int>(sizeof(uint32_t))) != 0) {
    std::fprintf(stderr, "vimo: cannot read the window's picture: %s\n", SDL_GetError());
    return;
  }
  std::string error;
  if (!WritePngFile(Host->options.shotPath, ImageFromArgb(pixels.data(), w, h), error)) {
    std::fprintf(stderr, "vimo: cannot write %s: %s\n", Host->options.shotPath.c_str(),
                 error.c_str());
  }
}

// The person ended the session: the last picture is shown (and kept, if
// asked), the script gets the ticks up to here, and the machine halts with
// code 0, so the exit procedures run.
[[noreturn]] void EndByHost() {
  Host->ending = true;
  RecordTicks(BiosTicks());
  ShowPicture();
  TakeShot();
  Halt(0);
}

// True if a new picture went to the window.
bool PresentIfChanged() {
  if (Host == nullptr || !PictureOutOfDate(Host->picture)) return false;
  // At most one picture per display refresh; a change in between is shown
  // by a later poll.
  if (Host->picture.shown.valid && Clock::now() - Host->lastPresent < Host->refresh) return false;
  ShowPicture();
  return true;
}

// Feeds one host event read at `readAt`; true if it gave the machine
// something new.
bool Handle(const SDL_Event& event, Clock::time_point readAt) {
  if (IsWakeUpEvent(event)) return false;
  if (IsFullscreenKey(event)) {
    if (TogglesFullscreen(event)) ToggleFullscreen(Host->window);
    return false;
  }
  switch (FeedHostEvent(event, Host->viewport)) {
    case HostEventResult::Close:
      EndByHost();
    case HostEventResult::Redraw:
      UpdateViewport();
      Host->picture.shown.valid = false;
      return true;
    case HostEventResult::Input:
      if (!Host->inputUnshown) {
        Host->inputUnshown = true;
        Host->inputRead = readAt;
      }
      return true;
    case HostEventResult::Nothing:
      return false;
  }
  return false;
}

// Reads everything the host has queued; true if any of it was for the
// machine.
bool ReadHostEvents(Clock::time_point now) {
  Host->lastPump = now;
  Host->lastFullPump = now;
  Host->talkedToHost = false;
  bool active = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) active |= Handle(event, now);
  FinishHostEvents();
  return active;
}

constexpr const char* NoDisplay =
    "no display to open the window on (is DISPLAY or WAYLAND_DISPLAY set?); "
    "vimo --script FILE runs without one";

// A display named in the environment, or a video driver chosen by hand.
bool DisplayNamed() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
         std::getenv("SDL_VIDEODRIVER") != nullptr;
}

// SDL falls back to drawing nowhere when it cannot reach the display; a
// window nobody sees would leave the program running out of reach.
bool OnARealDisplay() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
         std::strcmp(driver, "dummy") != 0;
}

// Takes down what Start has opened of the window, in reverse order.
void CloseWindowHost() {
  if (Host->texture != nullptr) SDL_DestroyTexture(Host->texture);
  if (Host->renderer != nullptr) SDL_DestroyRenderer(Host->renderer);
  if (Host->window != nullptr) SDL_DestroyWindow(Host->window);
  CloseWakeUp();
  Host = nullptr;
  SDL_Quit();
}

bool Start(const FrontEndOptions& options) {
  std::string error;
  // A picture that cannot be kept is better refused now than lost at the end.
  if (!options.shotPath.empty() && !CanWriteFile(options.shotPath, error)) {
    std::fprintf(stderr, "vimo: --shot-on-exit %s\n", error.c_str());
    return false;
  }
  // The record file is only looked at here; it is opened, and an old one
  // replaced, once the window is up, so a run refused on the way leaves it
  // as it was.
  if (!options.recordPath.empty() && !CanWriteFile(options.recordPath, error)) {
    std::fprintf(stderr, "vimo: --record %s\n", error.c_str());
    return false;
  }
  if (!DisplayNamed()) {
    std::fprintf(stderr, "vimo: %s\n", NoDisplay);
    return false;
  }
  if (!LoadSdl(error)) {
    std::fprintf(stderr, "vimo: cannot open a window without SDL: %s\n", error.c_str());
    return false;
  }

  // Only the displays the environment names are tried, so one that cannot
  // be reached gives one message, not one from every other kind as well.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
    const bool x = std::getenv("DISPLAY") != nullptr;
    const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x && wayland ? "x11,wayland" : x ? "x11" : "wayland");
  }
  // Ctrl-C and SIGTERM are ours to turn into a halt, not SDL's.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "vimo: cannot open a window on the display: %s\n", SDL_GetError());
    return false;
  }
  if (!OnARealDisplay()) {
    std::fprintf(stderr, "vimo: %s\n", NoDisplay);
    SDL_Quit();
    return false;
  }
  int scale = options.scale == 0 ? 1 : options.scale;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    std::string note;
    scale = WindowScaleFor(options.scale, usable.w, usable.h, note);
    if (!note.empty()) std::fprintf(stderr, "vimo: %s\n", note.c_str());
  }
  HostStorage.emplace();
  Host = &*HostStorage;
  Host->options = options;
  Host->options.scale = scale;
  Host->window = SDL_CreateWindow("vimo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  PictureWidth * scale, PictureHeight * scale,
                                  SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (Host->window != nullptr) {
    SDL_SetWindowMinimumSize(Host->window, PictureWidth, PictureHeight);
    Host->renderer = OpenRenderer(Host->window);
  }
  if (Host->renderer != nullptr) {
    Host->texture = NewPictureTexture(Host->renderer);
  }
  if (Host->texture == nullptr) {
    std::fprintf(stderr, "vimo: cannot open a window: %s\n", SDL_GetError());
    CloseWindowHost();
    return false;
  }
  Host->connection = HostConnectionOf(Host->window);
  if (!OpenWakeUp(Host->connection < 0)) {
    std::fprintf(stderr, "vimo: cannot set up the idle wait: %s\n", std::strerror(errno));
    CloseWindowHost();
    return false;
  }
  if (!options.recordPath.empty() && !StartRecording(options.recordPath, BiosTicks(), error)) {
    std::fprintf(stderr, "vimo: %s\n", error.c_str());
    CloseWindowHost();
    return false;
  }
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
    Host->refresh = std::chrono::microseconds(1'000'000 / mode.refresh_rate);
  }
  SDL_ShowCursor(SDL_DISABLE);
  // Characters come from the host's layout, as text.
  SDL_StartTextInput();
  if (const char* log = std::getenv("VIMO_LATENCY_LOG"); log != nullptr && *log != 0) {
    Host->latencyLog = std::fopen(log, "w");
  }
  UpdateViewport();
  ResetHostInput();
  StopSignalled = 0;
  InstallSignalHandlers();
  Host->seenTicks = BiosTicks();
  StartTickThread(RingWakeUp);
  return true;
}

// How long the idle wait may last: until the next display refresh when a
// changed picture waits for it, else until input or the next tick rings.
std::chrono::microseconds WaitLimit(Clock::time_point now) {
  const std::chrono::microseconds longest = std::chrono::milliseconds(LongestWaitMs);
  if (!PictureOutOfDate(Host->picture)) return longest;
  const auto left =
      std::chrono::ceil<std::chrono::microseconds>(Host->lastPresent + Host->refresh - now);
  return std::clamp(left, std::chrono::microseconds(0), longest);
}

// Nothing new: sleeps until host input arrives, the next tick rings, or a
// changed picture may be shown, so an idle program keeps no host core busy.
void WaitForSomething(Clock::time_point now) {
  // The program has settled: the keys since it last did were one batch.
  RecordSettled();
  // Input that changed nothing on the screen has no picture to wait for.
  if (!PictureOutOfDate(Host->picture)) Host->inputUnshown = false;
  const std::chrono::microseconds limit = WaitLimit(now);
  if (Host->connection < 0) {
    // The press of a key and its text come in one round: the rest of the
    // queue is read with the event that ended the wait.
    SDL_Event event;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(limit).count();
    if (SDL_WaitEventTimeout(&event, static_cast<int>(ms))) {
      const Clock::time_point readAt = Clock::now();
      Handle(event, readAt);
      ReadHostEvents(readAt);
    }
    Host->lastPump = Clock::now();
    return;
  }
  // The socket tells of new input only once SDL's queue and the display
  // library's buffer are empty: read them first if anything may be left.
  if (Host->talkedToHost || now - Host->lastFullPump >= FullPumpInterval) {
    if (ReadHostEvents(now)) return;
  }
  if (WaitForHostInput(Host->connection, static_cast<long>(limit.count()))) {
    ReadHostEvents(Clock::now());
  } else {
    // Nothing came: the queue need not be read again before the next wait.
    Host->lastPump = Clock::now();
  }
}

void PumpEvents(PollKind kind) {
  // The exit procedures may poll while the halt is on its way.
  if (Host == nullptr || Host->ending) return;
  if (StopSignalled != 0) EndByHost();

  bool active = false;
  const Clock::time_point now = Clock::now();
  if (now - Host->lastPump >= PumpInterval) active |= ReadHostEvents(now);

  // A change waiting for the next refresh is no reason to spin: the wait
  // below ends at that refresh.
  active |= PresentIfChanged();

  const uint32_t ticks = BiosTicks();
  if (ticks != Host->seenTicks) {
    Host->seenTicks = ticks;
    active = true;
  }
  // Queued mouse states are taken only by mouse polls; a loop that reads
  // the keyboard alone must not spin on them. Keys in the buffer likewise
  // keep only keyboard polls busy: the program is still reading them.
  if (kind == PollKind::Mouse && !MouseQueueEmpty()) active = true;
  if (kind == PollKind::Keyboard && KeysInBuffer() > 0) active = true;

  if (active) {
    Host->idlePolls = 0;
    return;
  }
  if (++Host->idlePolls < IdlePollsBeforeWait) return;
  Host->idlePolls = 0;
  WaitForSomething(now);
}

void Stop(int exitCode) {
  if (Host == nullptr) return;
  StopTickThread();
  if (Host->latencyLog != nullptr) std::fclose(Host->latencyLog);
  // A program that ended by itself leaves the picture of its last frame.
  TakeShot();
  StopRecording(Host->ending ? -1 : exitCode);
  RestoreSignalHandlers();
  ReleaseStretcher(Host->stretcher);
  SDL_ShowCursor(SDL_ENABLE);
  CloseWindowHost();
}

// A session whose record file could not be written whole ends with status 2,
// the program's exit code otherwise.
int ExitStatus(int exitCode) {
  return RecordingFailed() ? 2 : exitCode;
}

constexpr FrontEnd Table = {"window", Start, PumpEvents, Stop, ExitStatus};

}  // namespace

const FrontEnd& WindowFrontEnd() {
  return Table;
}

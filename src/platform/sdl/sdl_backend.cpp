// The window back-end: opens the window and answers the emulated PC's calls with
// SDL's events, its clock and waits that do not spin.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/mouse_driver.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_window.h"

namespace {

constexpr int kDefaultWindowW = 1280;  // 640x350 at 4:3, twice over
constexpr int kDefaultWindowH = 960;
constexpr int kMinimumWindowW = 160;
constexpr int kMinimumWindowH = 120;
// A key read that found nothing waits this long for the next event (an event ends the
// wait at once): short enough for loops that time themselves by reading the clock
// between key reads, long enough that they use no processor to speak of.
constexpr uint64_t kIdleWaitMs = 10;
// Once nothing happened for a while (no event, no drawing, no delay), as in a prompt
// waiting for its answer, the waits grow: each wake-up costs the kernel a round of
// scheduling, and a prompt should cost next to nothing.
constexpr uint64_t kQuietAfterMs = 250;
constexpr uint64_t kQuietIdleWaitMs = 50;

// Local time of day, in seconds, at the moment SDL's millisecond clock read 0.
double StartTimeOfDay() {
  const uint64_t ticks = SDL_GetTicks64();
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  const double sinceMidnight = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                               static_cast<double>(now.tv_nsec) / 1e9;
  const double start = sinceMidnight - static_cast<double>(ticks) / 1000.0;
  return start < 0 ? start + 86400.0 : start;  // SDL's clock began before midnight
}

// The largest size of the default shape that fits the usable part of the display.
void DefaultWindowSize(int& w, int& h) {
  w = kDefaultWindowW;
  h = kDefaultWindowH;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  if (w <= usable.w && h <= usable.h) return;
  const PictureRect fit = FitPicture(usable.w, usable.h);
  w = std::max(fit.w, kMinimumWindowW);
  h = std::max(fit.h, kMinimumWindowH);
}

uint64_t FramePeriodMs(SDL_Window* window) {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window, &mode) != 0 || mode.refresh_rate <= 0) return 1000 / 60;
  return std::max<uint64_t>(1, 1000 / static_cast<uint64_t>(mode.refresh_rate));
}

// Xlib calls its I/O error handler when the connection to the X server breaks, and its
// error handler when the server refuses a request (as it does once someone else has
// destroyed the window); the default ones end the process with a terse report. These
// say what happened. Where SDL expects an error it puts its own handler in for the
// time being. Both are looked up in the libX11 that SDL loaded, so that the program
// needs no X headers.
int OnDisplayLost(void* /*display*/) { SdlLostDisplay("the connection to the display was lost"); }
int OnRequestRefused(void* /*display*/, void* /*error*/) {
  SdlLostDisplay("the display refused to draw (was the window destroyed?)");
}

void WatchX11Connection() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || SDL_strcmp(driver, "x11") != 0) return;
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (x11 == nullptr) return;
  using IoErrorHandler = int (*)(void*);
  using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
  using ErrorHandler = int (*)(void*, void*);
  using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
  auto setIo = reinterpret_cast<SetIoErrorHandler>(SDL_LoadFunction(x11, "XSetIOErrorHandler"));
  if (setIo != nullptr) setIo(&OnDisplayLost);
  auto set = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(x11, "XSetErrorHandler"));
  if (set != nullptr) set(&OnRequestRefused);
  // libX11 stays loaded for the life of the program.
}

// Brings in the window system's events, at most once a millisecond: each look costs
// the X connection a round of reads, and a prompt asks for input several times a pass.
void PumpEvents() {
  SdlState& s = Sdl();
  const uint64_t now = SDL_GetTicks64();
  if (now == s.lastPumpMs) return;
  s.lastPumpMs = now;
  SdlPollEvents();
}

// Sleeps until the next event or the timeout; the event and any behind it are handled.
void Wait(uint64_t ms) {
  SDL_Event event;
  const int got = SDL_WaitEventTimeout(&event, static_cast<int>(ms));
  SdlState& s = Sdl();
  s.lastPumpMs = SDL_GetTicks64();  // the wait looked at the connection last
  if (got == 0) return;
  s.lastActivityMs = s.lastPumpMs;
  SdlHandleEvent(event);
  SdlPollEvents();
}

uint64_t IdleWaitMs() {
  const SdlState& s = Sdl();
  const uint64_t quietFor = SDL_GetTicks64() - std::max(s.lastActivityMs, s.lastPresentMs);
  const uint64_t wait = quietFor >= kQuietAfterMs ? kQuietIdleWaitMs : kIdleWaitMs;
  return std::clamp<uint64_t>(SdlMsUntilPresent(), 1, wait);
}

}  // namespace

SdlState& Sdl() {
  static SdlState state;
  return state;
}

void SdlLostDisplay(const char* what) {
  std::fprintf(stderr, "pixmora: %s; the program ends (what was not saved is lost)\n", what);
  std::fflush(stderr);
  _exit(1);  // nothing may talk to the display any more, not even SDL's clean-up
}

bool SdlOpenWindow(std::string& error) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Ctrl+C and kill end the program as usual instead of becoming a close request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SdlState& s = Sdl();
  int w = 0;
  int h = 0;
  DefaultWindowSize(w, h);
  s.window = SDL_CreateWindow("Pixmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
  if (s.window == nullptr) {
    error = SDL_GetError();
    SDL_Quit();
    return false;
  }
  SDL_SetWindowMinimumSize(s.window, kMinimumWindowW, kMinimumWindowH);
  WatchX11Connection();
  s.framePeriodMs = FramePeriodMs(s.window);
  s.traceFirstPresent = std::getenv("PIXMORA_TRACE_FIRST_PRESENT") != nullptr;
  SDL_GetWindowSize(s.window, &w, &h);
  SdlFitWindow(w, h);
  (void)BackendStartTimeOfDay();
  // The system pointer shows only while the driver's pointer is visible (after its
  // reset and a show); until then, as under DOS, there is none.
  BackendShowPointer(MouseDriverPointerVisible());
  SDL_StartTextInput();
  return true;
}

void BackendPumpInput(int /*mouseButton*/) { PumpEvents(); }

void BackendCollectTypedInput() {
  Sdl().lastPumpMs = SDL_GetTicks64();
  SdlPollEvents();
}

// The key read that found nothing has just pumped the events.
void BackendIdle() {
  SdlPresent();
  Wait(IdleWaitMs());
  SdlPresent();
}

uint64_t BackendNowMs() { return SDL_GetTicks64(); }

double BackendStartTimeOfDay() {
  static const double start = StartTimeOfDay();
  return start;
}

void BackendDelayMs(int ms) {
  const uint64_t deadline = SDL_GetTicks64() + static_cast<uint64_t>(std::max(ms, 0));
  Sdl().lastActivityMs = SDL_GetTicks64();  // the program is timing something
  PumpEvents();
  SdlPresent();
  for (uint64_t now = SDL_GetTicks64(); now < deadline; now = SDL_GetTicks64()) {
    Wait(std::clamp<uint64_t>(SdlMsUntilPresent(), 1, deadline - now));
    SdlPresent();
  }
}

// The editor hides and shows the pointer around every drawing step; the window shows
// the state it is in when the program waits (SdlPresent), so that it does not flicker.
void BackendShowPointer(bool visible) { Sdl().pointerVisible = visible; }

void BackendExit(int code) {
  SdlState& s = Sdl();
  if (s.window != nullptr) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  SDL_Quit();
  std::exit(code);
}

// The window back-end: opens the window and answers the emulated PC's calls with
// SDL's events, its clock and waits that do not spin.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/bios/mouse_driver.h"
#include "platform/cannot_fail.h"
#include "platform/bios/pointer_shape.h"
#include "platform/host/journal_file.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/x11_errors.h"
#include "platform/sdl/x11_input.h"
#include "platform/sdl/x11_window_manager.h"

namespace {

// The first size: the largest that fits the usable part of the window's screen with
// the frame the window manager will put around it.
void FitFirstSize(SDL_Window* window) {
  SDL_Rect usable{};
  const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const FrameSize frame = X11FrameOf(window);
  const PictureRect size = FirstWindowSize(usable.w, usable.h, frame.horizontal, frame.vertical);
  SDL_SetWindowSize(window, size.w, size.h);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

// The display's refreshes a second (60 when it does not say).
uint64_t RefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return std::min<uint64_t>(static_cast<uint64_t>(mode.refresh_rate), 1000);
}

// The pointer at the size of `sx` x `sy` window pixels per screen pixel.
SDL_Cursor* MakePointer(int sx, int sy) {
  const PointerShape shape = MakePointerShape(sx, sy);
  return SDL_CreateCursor(shape.black.data(), shape.mask.data(), shape.w, shape.h, 0, 0);
}

}  // namespace

SdlState& Sdl() {
  static SdlState state;
  return state;
}

void SdlLostDisplay(const char* what) {
  if (JournalWorkIsKept()) {
    std::fprintf(stderr, "pixmora: %s; the program ends (unsaved work is kept and offered at the next start)\n", what);
  } else {
    std::fprintf(stderr, "pixmora: %s; the program ends (what was not saved is lost)\n", what);
  }
  std::fflush(stderr);
  _exit(1);  // nothing may talk to the display any more, not even SDL's clean-up
}

namespace {

bool HasVisibleVideoDriver(std::string& error) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0) {
    return true;
  }
  error = std::string("no display (SDL's video driver is \"") + (driver != nullptr ? driver : "none") + "\")";
  return false;
}

}  // namespace

namespace {

// SDL asks the session's message bus about input methods and the screen saver. Where
// the session has no bus, libdbus would start one for the display: a fork and exec of
// dbus-launch before the window opens, and a bus left running after the editor ends.
// The editor uses neither, so it goes without a bus that is not already there. A
// session's bus without an address in the environment listens at $XDG_RUNTIME_DIR/bus
// (as under systemd), where libdbus finds it by itself.
void UseOnlyARunningMessageBus() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0' && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0) return;
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

// Without a Wayland display to reach (no WAYLAND_DISPLAY path and no XDG_RUNTIME_DIR to
// find the default socket in), SDL's Wayland driver cannot connect, and libwayland
// says so on stderr before the program can say that it has no display. SDL then tries
// its other drivers in their usual order: it is told that order without Wayland.
void SkipAnUnreachableWayland() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return;
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (display != nullptr && display[0] == '/') return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] != '\0') return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    // Nor the drivers that show nothing (the editor refuses them): without them, a
    // display that cannot be opened ends SDL's start with the display's own error.
    if (name == nullptr || SDL_strcmp(name, "wayland") == 0 || SDL_strcmp(name, "offscreen") == 0 ||
        SDL_strcmp(name, "dummy") == 0) {
      continue;
    }
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// SDL's video. On a busy machine SDL's X11 driver now and then finds a display that
// is there not answering at once, and SDL then has no driver at all; a few more tries
// over a second give it the time a real display needs.
bool InitVideo(std::string& error) {
  constexpr int kTries = 5;
  constexpr Uint32 kPauseMs = 200;
  const bool hasX = std::getenv("DISPLAY") != nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr;
  for (int attempt = 1;; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error = SDL_GetError();
    if (!hasX || attempt == kTries) return false;
    SDL_Delay(kPauseMs);
  }
}

}  // namespace

bool SdlOpenWindow(std::string& error) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // An editor lets the screen saver and the display's power saving do their work.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  UseOnlyARunningMessageBus();
  SkipAnUnreachableWayland();
  // Ctrl+C and kill end the program as usual instead of becoming a close request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!InitVideo(error)) return false;
  // Without a display SDL falls back to a driver that shows nothing and takes no
  // input; the editor would run unseen until killed.
  if (!HasVisibleVideoDriver(error)) {
    SDL_Quit();
    return false;
  }
  SdlStartWaits();
  SdlState& s = Sdl();
  // Made unseen at the largest size, then fitted to its screen and shown.
  s.window = SDL_CreateWindow("Pixmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kLargestFirstWindowW,
                              kLargestFirstWindowH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (s.window == nullptr) {
    error = SDL_GetError();
    SDL_Quit();
    return false;
  }
  SDL_SetWindowMinimumSize(s.window, kSmallestWindowW, kSmallestWindowH);
  FitFirstSize(s.window);
  SDL_ShowWindow(s.window);
  X11WatchConnection();
  X11InputOpen(s.window);
  s.refreshPeriodUs = 1'000'000 / RefreshRate(s.window);
  s.traceFirstPresent = std::getenv("PIXMORA_TRACE_FIRST_PRESENT") != nullptr;
  if (s.traceFirstPresent) std::fprintf(stderr, "pixmora: pictures go through SDL's window surface\n");
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(s.window, &w, &h);
  SdlFitWindow(w, h);
  CannotFail(BackendStartTimeOfDay());  // read once now, so that the start of the clock is fixed
  // The system pointer shows only while the driver's pointer is visible (after its
  // reset and a show); until then, as under DOS, there is none.
  BackendShowPointer(MouseDriverPointerVisible());
  SDL_StartTextInput();
  return true;
}

void SdlFitPointer() {
  SdlState& s = Sdl();
  // Whole window pixels per screen pixel, as near the picture's scale as they come.
  const int sx = std::max(1, (s.picture.w + kScreenWidthPx / 2) / kScreenWidthPx);
  const int sy = std::max(1, (s.picture.h + kScreenHeightPx / 2) / kScreenHeightPx);
  if (sx == s.pointerScaleX && sy == s.pointerScaleY) return;
  SDL_Cursor* pointer = MakePointer(sx, sy);
  if (pointer == nullptr) return;  // the system's arrow stays
  SDL_SetCursor(pointer);
  if (s.pointer != nullptr) SDL_FreeCursor(s.pointer);
  s.pointer = pointer;
  s.pointerScaleX = sx;
  s.pointerScaleY = sy;
}

void SdlToggleFullScreen() {
  SdlState& s = Sdl();
  // Without a window manager no one makes the window cover the screen: it stays as it is.
  if (!X11CanBeFullScreen(s.window)) return;
  const bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(s.window, &w, &h);
  SdlFitWindow(w, h);
}

// The editor hides and shows the pointer around every drawing step; the window shows
// the state it is in when the program waits (SdlPresent), so that it does not flicker.
void SdlShowPointer(bool visible) { Sdl().pointerVisible = visible; }

bool SdlTakeCloseRequest() { return std::exchange(Sdl().closeAsked, false); }

void SdlCloseWindow() {
  SdlState& s = Sdl();
  if (s.window != nullptr) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  // No SDL_Quit: it puts Xlib's default error handler back before it closes its
  // connections, and a wake-up message SDL itself sent to the window just destroyed
  // then comes back as an X error that ends the program with status 1 and a report
  // (seen now and then on a busy machine). The connections close with the process.
}

// The module's entry: the pixmora program finds it by this name once loaded.
extern "C" __attribute__((visibility("default"))) bool PixmoraSdlOpenWindow(std::string* error) {
  return SdlOpenWindow(*error);
}

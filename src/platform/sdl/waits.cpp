// How the window back-end waits: the shared window waits (platform/pacing), given
// SDL's clock, its events and the window's picture.
#include <algorithm>

#include "platform/pacing/window_waits.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/x11_input.h"

namespace {

// Microseconds on the clock SDL's milliseconds come from.
uint64_t NowUs() {
  static const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t counter = SDL_GetPerformanceCounter();
  return counter / frequency * 1'000'000 + counter % frequency * 1'000'000 / frequency;
}

WindowEvents WaitForEvents(uint64_t ms) {
  SDL_Event event;
  X11GiveBackMotion();  // SDL's wait pumps its events
  if (SDL_WaitEventTimeout(&event, static_cast<int>(ms)) == 0) return WindowEvents::Nothing;
  const WindowEvents first = SdlHandleEvent(event);  // before the rest are taken from SDL
  return std::max(first, SdlPollEvents());
}

}  // namespace

void SdlStartWaits() {
  WindowWaitsStart({
      .nowUs = NowUs,
      .nowMs = SDL_GetTicks64,
      .pollEvents = SdlPollEvents,
      .waitForEvents = WaitForEvents,
      .present = SdlPresent,
      .msUntilPresent = SdlMsUntilPresent,
      .hasChangesToShow = SdlHasChangesToShow,
      .isShowing = SdlIsShowing,
      .lastPresentMs = [] { return Sdl().lastPresentMs; },
      .refreshPeriodUs = [] { return Sdl().refreshPeriodUs; },
      .showPointer = SdlShowPointer,
      .takeCloseRequest = SdlTakeCloseRequest,
      .close = SdlCloseWindow,
  });
}

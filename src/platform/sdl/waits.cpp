// How the window back-end waits: delays the program asks for, the short wait of a key
// read that found nothing, and the events brought in meanwhile. The process sleeps
// until the program's clock or an event needs it, delays are not woken by events at
// all, and a stream of pointer movement wakes a key read's wait at most once a
// display refresh.
#include <algorithm>
#include <ctime>

#include "platform/backend.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/x11_input.h"

namespace {

// A key read that found nothing waits this long for the next event (an event ends the
// wait at once): short enough for loops that time themselves by reading the clock
// between key reads, long enough that they use no processor to speak of.
constexpr uint64_t kIdleWaitMs = 10;
// Once nothing happened for a while (no event, no drawing, no delay), as in a prompt
// waiting for its answer, the waits grow: each wake-up costs the kernel a round of
// scheduling, and a prompt should cost next to nothing.
constexpr uint64_t kQuietAfterMs = 250;
constexpr uint64_t kQuietIdleWaitMs = 50;
// A delay sleeps without looking at the window for at most this long at a time.
constexpr uint64_t kLongestBlindSleepMs = 50;
// While the window cannot be seen (unmapped, minimised) nothing is shown, and the
// program's own pace (the cursor's blink, a prompt's reads) buys nothing: a key read
// that found nothing waits this long for a window event, even just after a delay, and
// a delay sleeps until its end or a window event. About one wake-up a second; shown
// again, the window gets the whole picture at once.
constexpr uint64_t kHiddenWaitMs = 1000;

// A delay does not sleep at once: its time is owed, and paid before the program can
// see or show anything (the next picture, an input read, a look at the clock). So
// delays in a row, as in the cursor's blink, cost one wake-up instead of one each.
// Kept in microseconds (of NowUs): frames paced by the display's refresh come 16,667
// us apart, not 16 or 17 ms.
uint64_t OwedUntilUs = 0;
// The last input read paid owed time: the program has just waited, so a read that
// finds nothing need not wait again.
bool JustWaited = false;
// A delay began with a picture the display's refresh did not allow yet.
bool PictureHeldBack = false;
// After an event that only moved the pointer, the next waits sleep without watching
// the window until this time: the movement behind it is taken in one go then.
uint64_t MotionQuietUntilMs = 0;

// Microseconds on the clock SDL's milliseconds come from.
uint64_t NowUs() {
  static const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t counter = SDL_GetPerformanceCounter();
  return counter / frequency * 1'000'000 + counter % frequency * 1'000'000 / frequency;
}

// Sleeps `us` microseconds.
void SleepUs(uint64_t us) {
  const timespec length{static_cast<time_t>(us / 1'000'000), static_cast<long>(us % 1'000'000 * 1000)};
  nanosleep(&length, nullptr);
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
  SdlState& s = Sdl();
  const uint64_t now = SDL_GetTicks64();
  if (now < MotionQuietUntilMs) {
    SDL_Delay(static_cast<uint32_t>(std::min(ms, MotionQuietUntilMs - now)));
    s.lastPumpMs = SDL_GetTicks64();
    if (SdlPollEvents() != SdlEvents::None) s.lastActivityMs = s.lastPumpMs;
    return;
  }
  SDL_Event event;
  X11GiveBackMotion();  // SDL's wait pumps its events
  const int got = SDL_WaitEventTimeout(&event, static_cast<int>(ms));
  s.lastPumpMs = SDL_GetTicks64();  // the wait looked at the connection last
  if (got == 0) return;
  const SdlEvents first = SdlHandleEvent(event);  // before the rest are taken from SDL
  const SdlEvents seen = std::max(first, SdlPollEvents());
  if (seen == SdlEvents::None) return;  // only the X connection's own events
  s.lastActivityMs = s.lastPumpMs;
  if (seen == SdlEvents::MotionOnly) MotionQuietUntilMs = s.lastPumpMs + s.FramePeriodMs();
}

// A delay while the window cannot be seen: sleeps until `deadlineUs` or a window
// event; once the window shows again, it gets the whole picture at once.
void SleepHidden(uint64_t deadlineUs) {
  const uint64_t ms = (deadlineUs - NowUs() + 999) / 1000;
  Wait(std::min(ms, kHiddenWaitMs));
  if (SdlIsShowing()) SdlPresent();
}

// Sleeps until `deadline`. What the program drew since the delay began belongs after
// it and is shown by the caller at the deadline; only a picture that was held back at
// the delay's start (the display's refresh had not come round) is shown in between,
// as soon as the display allows. The window's events wait meanwhile: the program only
// sees input when it reads it, so waking for a key or for the pointer's movement in a
// delay would buy nothing. Long delays still look at the window now and then (a
// repaint, a close request).
void SleepUntil(uint64_t deadlineUs) {
  for (uint64_t now = NowUs(); now < deadlineUs; now = NowUs()) {
    if (!SdlIsShowing()) {
      SleepHidden(deadlineUs);
      continue;
    }
    // A held-back picture wakes the sleep when the display allows it (in whole ms; no
    // picture waiting is "never").
    const uint64_t untilPictureMs =
        PictureHeldBack ? std::max<uint64_t>(SdlMsUntilPresent(), 1) : kLongestBlindSleepMs;
    const uint64_t blindUs = std::min(untilPictureMs, kLongestBlindSleepMs) * 1000;
    const uint64_t us = std::min(deadlineUs - now, blindUs);
    SleepUs(us);
    if (us == kLongestBlindSleepMs * 1000) PumpEvents();
    if (PictureHeldBack && SdlMsUntilPresent() == 0) {
      SdlPresent();
      PictureHeldBack = false;
    }
  }
}

uint64_t IdleWaitMs() {
  const SdlState& s = Sdl();
  const uint64_t quietFor = SDL_GetTicks64() - std::max(s.lastActivityMs, s.lastPresentMs);
  const uint64_t wait = quietFor >= kQuietAfterMs ? kQuietIdleWaitMs : kIdleWaitMs;
  return std::clamp<uint64_t>(SdlMsUntilPresent(), 1, wait);
}

}  // namespace

bool SdlPayOwedTime() {
  if (OwedUntilUs == 0) return false;
  const uint64_t deadline = OwedUntilUs;
  OwedUntilUs = 0;
  if (NowUs() >= deadline) return false;
  SleepUntil(deadline);
  return true;
}

void BackendPumpInput(int mouseButton) {
  // While the window cannot be seen, a key read that finds nothing sleeps off the time
  // owed within its wait for window events (BackendIdle): one wake-up instead of two.
  const bool keyReadUnseen = mouseButton < 0 && !SdlIsShowing();
  if (!keyReadUnseen && SdlPayOwedTime()) JustWaited = true;
  PumpEvents();
}

void BackendCollectTypedInput() {
  SdlPayOwedTime();
  Sdl().lastPumpMs = SDL_GetTicks64();
  SdlPollEvents();
}

// The key read that found nothing has just pumped the events.
void BackendIdle() {
  SdlPresent();
  const bool waited = JustWaited;
  JustWaited = false;
  if (!SdlIsShowing()) {
    const uint64_t now = NowUs();
    Wait((std::max(OwedUntilUs, now + kHiddenWaitMs * 1000) - now + 999) / 1000);
    SdlPayOwedTime();  // an event ended the wait before the delays' end
  } else if (!waited) {
    Wait(IdleWaitMs());
  }
  SdlPresent();
}

namespace {

// What was drawn since the last delay shows now, after the time owed before it; a new
// delay starts where the owed time ends (or now). Returns that start, in microseconds.
uint64_t BeginDelay() {
  if (SdlHasChangesToShow()) {
    SdlPayOwedTime();
    SdlPresent();
    PictureHeldBack = SdlHasChangesToShow();
  }
  Sdl().lastActivityMs = SDL_GetTicks64();  // the program is timing something
  return std::max(OwedUntilUs, NowUs());
}

}  // namespace

void BackendDelayMs(int ms) {
  const uint64_t from = BeginDelay();
  OwedUntilUs = from + static_cast<uint64_t>(std::max(ms, 0)) * 1000;
}

// The display's refreshes, as far as the program can tell them without a picture
// synchronised to them: one every refresh period on the clock. The wait ends at the
// first of them after what is owed already, so frames come one a refresh, evenly.
void BackendDelayToRefresh() {
  const uint64_t period = Sdl().refreshPeriodUs;
  OwedUntilUs = (BeginDelay() / period + 1) * period;
}

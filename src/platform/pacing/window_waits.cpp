#include "platform/pacing/window_waits.h"

#include <algorithm>
#include <ctime>

#include "platform/pacing/pacing.h"

namespace {

// A delay sleeps without looking at the window for at most this long at a time.
constexpr uint64_t kLongestBlindSleepMs = 50;
// While the window cannot be seen (unmapped, minimised) nothing is shown, and the
// program's own pace (the cursor's blink, a prompt's reads) buys nothing: a key read
// that found nothing waits this long for a window event, even just after a delay, and
// a delay sleeps until its end or a window event. About one wake-up a second; shown
// again, the window gets the whole picture at once.
constexpr uint64_t kHiddenWaitMs = 1000;

struct Waits {
  WindowHooks window{};
  OwedTime owed;
  // A delay began with a picture the display's refresh did not allow yet.
  bool pictureHeldBack = false;
  // After an event that only moved the pointer, the next waits sleep without watching
  // the window until this time: the movement behind it is taken in one go then.
  uint64_t motionQuietUntilMs = 0;
  uint64_t lastPumpMs = ~uint64_t{0};  // when the events were last brought in
};

Waits& W() {
  static Waits waits;
  return waits;
}

// Sleeps `us` microseconds.
void SleepUs(uint64_t us) {
  const timespec length{static_cast<time_t>(us / 1'000'000), static_cast<long>(us % 1'000'000 * 1000)};
  nanosleep(&length, nullptr);
}

// Brings in the window system's events, at most once a millisecond: each look costs
// the display's connection a round of reads, and a prompt asks for input several times
// a pass.
void PumpEvents() {
  Waits& w = W();
  const uint64_t now = w.window.nowMs();
  if (now == w.lastPumpMs) return;
  w.lastPumpMs = now;
  w.window.pollEvents();
}

// Sleeps until the next event or the timeout; the event and any behind it are handled.
void Wait(uint64_t ms) {
  Waits& w = W();
  const uint64_t now = w.window.nowMs();
  if (now < w.motionQuietUntilMs) {
    SleepUs(std::min(ms, w.motionQuietUntilMs - now) * 1000);
    w.lastPumpMs = w.window.nowMs();
    if (w.window.pollEvents() != WindowEvents::Nothing) w.owed.lastActivityMs = w.lastPumpMs;
    return;
  }
  const WindowEvents seen = w.window.waitForEvents(ms);
  w.lastPumpMs = w.window.nowMs();  // the wait looked at the connection last
  if (seen == WindowEvents::Nothing) return;  // nothing, or only the connection's own events
  w.owed.lastActivityMs = w.lastPumpMs;
  if (seen == WindowEvents::MotionOnly) w.motionQuietUntilMs = w.lastPumpMs + w.window.refreshPeriodUs() / 1000;
}

// A delay while the window cannot be seen: sleeps until `deadlineUs` or a window
// event; once the window shows again, it gets the whole picture at once.
void SleepHidden(uint64_t deadlineUs) {
  const WindowHooks& window = W().window;
  const uint64_t ms = (deadlineUs - window.nowUs() + 999) / 1000;
  Wait(std::min(ms, kHiddenWaitMs));
  if (window.isShowing()) window.present();
}

// Sleeps until `deadline`. What the program drew since the delay began belongs after
// it and is shown by the caller at the deadline; only a picture that was held back at
// the delay's start (the display's refresh had not come round) is shown in between,
// as soon as the display allows. The window's events wait meanwhile: the program only
// sees input when it reads it, so waking for a key or for the pointer's movement in a
// delay would buy nothing. Long delays still look at the window now and then (a
// repaint, a close request).
void SleepUntil(uint64_t deadlineUs) {
  Waits& w = W();
  const WindowHooks& window = w.window;
  for (uint64_t now = window.nowUs(); now < deadlineUs; now = window.nowUs()) {
    if (!window.isShowing()) {
      SleepHidden(deadlineUs);
      continue;
    }
    // A held-back picture wakes the sleep when the display allows it (in whole ms; no
    // picture waiting is "never").
    const uint64_t untilPictureMs =
        w.pictureHeldBack ? std::max<uint64_t>(window.msUntilPresent(), 1) : kLongestBlindSleepMs;
    const uint64_t blindUs = std::min(untilPictureMs, kLongestBlindSleepMs) * 1000;
    const uint64_t us = std::min(deadlineUs - now, blindUs);
    SleepUs(us);
    if (us == kLongestBlindSleepMs * 1000) PumpEvents();
    if (w.pictureHeldBack && window.msUntilPresent() == 0) {
      window.present();
      w.pictureHeldBack = false;
    }
  }
}

// A key read's wait while the window shows: until the next event, at most until a
// held-back picture may be shown.
uint64_t ShownIdleWaitMs() {
  const Waits& w = W();
  const uint64_t quietFor = w.window.nowMs() - std::max(w.owed.lastActivityMs, w.window.lastPresentMs());
  return std::clamp<uint64_t>(w.window.msUntilPresent(), 1, IdleWaitMs(quietFor));
}

// What was drawn since the last delay shows now, after the time owed before it; a new
// delay starts where the owed time ends (or now). Returns that start, in microseconds.
uint64_t BeginDelay() {
  Waits& w = W();
  if (w.window.hasChangesToShow()) {
    WindowPayOwedTime();
    w.window.present();
    w.pictureHeldBack = w.window.hasChangesToShow();
  }
  w.owed.lastActivityMs = w.window.nowMs();  // the program is timing something
  return DelayStartUs(w.owed, w.window.nowUs());
}

}  // namespace

void WindowWaitsStart(const WindowHooks& hooks) {
  W() = Waits{};
  W().window = hooks;
}

const WindowHooks& TheWindow() { return W().window; }

bool WindowPayOwedTime() {
  Waits& w = W();
  const uint64_t deadline = TakeOwedDeadlineUs(w.owed, w.window.nowUs());
  if (deadline == 0) return false;
  SleepUntil(deadline);
  return true;
}

void WindowPumpInput(int mouseButton) {
  Waits& w = W();
  // While the window cannot be seen, a key read that finds nothing sleeps off the time
  // owed within its wait for window events (WindowIdle): one wake-up instead of two.
  const bool keyReadUnseen = mouseButton < 0 && !w.window.isShowing();
  if (!keyReadUnseen && WindowPayOwedTime()) w.owed.justWaited = true;
  PumpEvents();
}

void WindowCollectTypedInput() {
  Waits& w = W();
  WindowPayOwedTime();
  w.lastPumpMs = w.window.nowMs();
  w.window.pollEvents();
}

// The key read that found nothing has just pumped the events.
void WindowIdle() {
  Waits& w = W();
  const WindowHooks& window = w.window;
  window.present();
  const bool waited = TakeJustWaited(w.owed);
  if (!window.isShowing()) {
    const uint64_t now = window.nowUs();
    Wait((std::max(w.owed.untilUs, now + kHiddenWaitMs * 1000) - now + 999) / 1000);
    WindowPayOwedTime();  // an event ended the wait before the delays' end
  } else if (!waited) {
    Wait(ShownIdleWaitMs());
  }
  window.present();
}

void WindowDelayMs(int ms) {
  const uint64_t from = BeginDelay();
  OweDelayMs(W().owed, from, ms);
}

void WindowDelayToRefresh() {
  Waits& w = W();
  w.owed.untilUs = NextRefreshUs(BeginDelay(), w.window.refreshPeriodUs());
}

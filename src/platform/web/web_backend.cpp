// The browser back-end: answers the emulated PC's calls with the page's canvas, its
// input events and clock, and waits that hand the browser its turn (the program is
// compiled with asyncify, so a wait suspends it and the page runs on). Nothing spins:
// delays in a row cost one sleep, a key read right after a delay does not wait again,
// and a key read that finds nothing sleeps until the next event or a short timeout.
#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/bios/clock.h"
#include "platform/bios/mouse_driver.h"
#include "platform/ega/screen.h"
#include "platform/web/web_drive.h"
#include "platform/web/web_input.h"
#include "platform/web/web_page.h"
#include "platform/web/web_present.h"

namespace {

// As in the window: a key read that found nothing waits this long for an event, and
// once nothing happened for a while (a prompt waiting for its answer) longer.
constexpr double kIdleWaitMs = 10;
constexpr double kQuietAfterMs = 250;
constexpr double kQuietIdleWaitMs = 50;

struct Waits {
  double startMs = emscripten_get_now();
  double owedUntilMs = 0;  // delays begun and not yet slept
  bool justWaited = false;  // the last input read slept off owed time
  double lastActivityMs = 0;
  bool ready = false;
  uint32_t idleReads = 0;  // key reads that found no key
};

Waits& State() {
  static Waits waits;
  return waits;
}

double NowMs() { return emscripten_get_now() - State().startMs; }

// Delays are owed, and slept off before the program can see or show anything: the
// cursor's blink then costs one wake-up a picture.
bool PayOwedTime() {
  Waits& w = State();
  if (w.owedUntilMs == 0) return false;
  const double remaining = w.owedUntilMs - NowMs();
  w.owedUntilMs = 0;
  if (remaining <= 0) return false;
  pixmora_web_sleep(static_cast<int>(std::ceil(remaining)));
  return true;
}

void TakeInput() {
  if (WebTakeInput()) State().lastActivityMs = NowMs();
}

}  // namespace

void WebStart() {
  State().lastActivityMs = NowMs();  // the clock starts now
  WebPresentStart();
  pixmora_web_status(&State().idleReads);
  WebMountDriveC();
  BackendShowPointer(MouseDriverPointerVisible());
}

void BackendPumpInput(int /*mouseButton*/) {
  if (PayOwedTime()) State().justWaited = true;
  TakeInput();
}

void BackendCollectTypedInput() {
  PayOwedTime();
  TakeInput();
}

void BackendIdle() {
  Waits& w = State();
  ++w.idleReads;
  WebPresent();
  WebTakeSnapshot();
  if (!w.ready) {
    w.ready = true;
    pixmora_web_ready();
  }
  if (w.justWaited) {
    w.justWaited = false;
    return;
  }
  const double quietFor = NowMs() - w.lastActivityMs;
  const double wait = quietFor >= kQuietAfterMs ? kQuietIdleWaitMs : kIdleWaitMs;
  pixmora_web_wait_for_input(static_cast<int>(wait));
  TakeInput();
}

void BackendDelayMs(int ms) {
  Waits& w = State();
  // What was drawn since the last delay shows now, after the time owed before it.
  if (ScreenIsDirty()) {
    PayOwedTime();
    WebPresent();
  }
  const double now = NowMs();
  w.lastActivityMs = now;
  w.owedUntilMs = std::max(w.owedUntilMs, now) + std::max(ms, 0);
}

// As in the window: the frames follow a grid of the display's refreshes (60 Hz: the
// browser's animation frames come as fast on a usual screen).
void BackendDelayToRefresh() {
  constexpr double kRefreshMs = 1000.0 / 60;
  const double from = std::max(State().owedUntilMs, NowMs());
  const double next = (std::floor(from / kRefreshMs) + 1) * kRefreshMs;
  BackendDelayMs(static_cast<int>(std::ceil(next - from)));
}

uint64_t BackendNowMs() {
  PayOwedTime();  // the program must not see the clock stand still in a delay
  return static_cast<uint64_t>(NowMs());
}

double BackendStartTimeOfDay() {
  static const double start = ClockStartTimeOfDay(NowMs());
  return start;
}

void BackendShowPointer(bool visible) { pixmora_web_pointer(visible ? 1 : 0); }

// The tab's own close is the browser's to ask about.
bool BackendTakeCloseRequest() { return false; }

void BackendExit(int code) {
  WebPresent();
  WebTakeSnapshot();
  pixmora_web_ended(code);
  emscripten_force_exit(code);
  std::abort();  // not reached: the runtime ends here
}

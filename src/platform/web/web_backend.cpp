// The browser back-end: answers the emulated PC's calls with the page's canvas, its
// input events and clock, and waits that hand the browser its turn (the program is
// compiled with asyncify, so a wait suspends it and the page runs on). Nothing spins:
// delays in a row cost one sleep, a key read right after a delay does not wait again,
// and a key read that finds nothing sleeps until the next event or a short timeout.
#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/bios/clock.h"
#include "platform/bios/mouse_driver.h"
#include "platform/ega/screen.h"
#include "platform/pacing/pacing.h"
#include "platform/web/web_drive.h"
#include "platform/web/web_input.h"
#include "platform/web/web_page.h"
#include "platform/web/web_present.h"

namespace {

struct Waits {
  double startMs = emscripten_get_now();
  OwedTime owed;  // in microseconds of NowUs
  bool ready = false;
  uint32_t idleReads = 0;  // key reads that found no key
};

Waits& State() {
  static Waits waits;
  return waits;
}

double NowMs() { return emscripten_get_now() - State().startMs; }
uint64_t NowUs() { return static_cast<uint64_t>(NowMs() * 1000); }
uint64_t WholeNowMs() { return static_cast<uint64_t>(NowMs()); }

// Delays are owed, and slept off before the program can see or show anything: the
// cursor's blink then costs one wake-up a picture.
bool PayOwedTime() {
  const uint64_t now = NowUs();
  const uint64_t deadline = TakeOwedDeadlineUs(State().owed, now);
  if (deadline == 0) return false;
  pixmora_web_sleep(static_cast<int>((deadline - now + 999) / 1000));
  return true;
}

void TakeInput() {
  if (WebTakeInput()) State().owed.lastActivityMs = WholeNowMs();
}

}  // namespace

void WebStart() {
  State().owed.lastActivityMs = WholeNowMs();  // the clock starts now
  WebPresentStart();
  pixmora_web_status(&State().idleReads);
  WebBeginDriveC();
  BackendShowPointer(MouseDriverPointerVisible());
}

void BackendPumpInput(int /*mouseButton*/) {
  if (PayOwedTime()) State().owed.justWaited = true;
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
  WebFinishDriveC();
  WebTakeSnapshot();
  if (!w.ready) {
    w.ready = true;
    pixmora_web_ready();
  }
  if (TakeJustWaited(w.owed)) return;
  pixmora_web_wait_for_input(static_cast<int>(IdleWaitMs(WholeNowMs() - w.owed.lastActivityMs)));
  TakeInput();
}

void BackendDelayMs(int ms) {
  Waits& w = State();
  // What was drawn since the last delay shows now, after the time owed before it.
  if (ScreenIsDirty()) {
    PayOwedTime();
    WebPresent();
    WebFinishDriveC();  // after the first picture, in the time the delay owes
  }
  const uint64_t now = NowUs();
  w.owed.lastActivityMs = now / 1000;
  OweDelayMs(w.owed, now, ms);
}

// As in the window: the frames follow a grid of the display's refreshes (60 Hz: the
// browser's animation frames come as fast on a usual screen).
void BackendDelayToRefresh() {
  constexpr uint64_t kRefreshUs = 1'000'000 / 60;
  const uint64_t from = DelayStartUs(State().owed, NowUs());
  BackendDelayMs(static_cast<int>((NextRefreshUs(from, kRefreshUs) - from + 999) / 1000));
}

uint64_t BackendNowMs() {
  PayOwedTime();  // the program must not see the clock stand still in a delay
  return WholeNowMs();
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

// The pixmora program's answers to backend.h: the shared window waits, given the
// window that opened (this back-end's own on an X display, the SDL back-end's module
// elsewhere), which each name in their hooks.
#include <cstdlib>

#include "platform/backend.h"
#include "platform/bios/clock.h"
#include "platform/pacing/window_waits.h"

void BackendPumpInput(int mouseButton) { WindowPumpInput(mouseButton); }
void BackendCollectTypedInput() { WindowCollectTypedInput(); }
void BackendIdle() { WindowIdle(); }
void BackendDelayMs(int ms) { WindowDelayMs(ms); }
void BackendDelayToRefresh() { WindowDelayToRefresh(); }

uint64_t BackendNowMs() {
  WindowPayOwedTime();  // the program must not see the clock stand still in a delay
  return TheWindow().nowMs();
}

double BackendStartTimeOfDay() {
  static const double start = ClockStartTimeOfDay(static_cast<double>(TheWindow().nowMs()));
  return start;
}

void BackendShowPointer(bool visible) { TheWindow().showPointer(visible); }

// The host's file system keeps a saved file by itself.
bool BackendKeepSavedFile() { return true; }

bool BackendTakeCloseRequest() { return TheWindow().takeCloseRequest(); }

void BackendExit(int code) {
  if (TheWindow().close != nullptr) TheWindow().close();
  std::exit(code);
}

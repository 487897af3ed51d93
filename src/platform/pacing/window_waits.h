// How a window back-end waits: delays the program asks for, the short wait of a key
// read that found nothing, and the window's events brought in meanwhile. The process
// sleeps until the program's clock or an event needs it, delays are not woken by
// events at all, and a stream of pointer movement wakes a key read's wait at most once
// a display refresh. The back-end gives its window through the hooks; the procedures
// below answer backend.h's calls of the same names.
#pragma once

#include <cstdint>

// What a batch of window events was: nothing, only pointer movement, or something else
// (in this order: a batch is the most of what its events were).
enum class WindowEvents { Nothing, MotionOnly, Other };

struct WindowHooks {
  uint64_t (*nowUs)();  // microseconds on the clock of nowMs
  uint64_t (*nowMs)();  // the back-end's milliseconds (BackendNowMs's clock)
  // Handles every waiting event.
  WindowEvents (*pollEvents)();
  // Sleeps until the next event or `ms` passed; handles that event and any behind it.
  WindowEvents (*waitForEvents)(uint64_t ms);
  void (*present)();  // shows what changed when the display's refresh allows
  // Milliseconds until a held-back change may be shown (0: now; the largest value when
  // nothing waits or the window cannot be seen).
  uint64_t (*msUntilPresent)();
  bool (*hasChangesToShow)();  // something drawn is not shown yet, and the window can be seen
  bool (*isShowing)();         // neither unmapped nor minimised
  uint64_t (*lastPresentMs)();
  uint64_t (*refreshPeriodUs)();  // one refresh of the display
  void (*showPointer)(bool visible);  // the mouse driver's pointer visibility changed
  bool (*takeCloseRequest)();         // the window was asked to close since the last call
  void (*close)();                    // the program ends: the window goes
};

void WindowWaitsStart(const WindowHooks& hooks);
// The window the hooks give (nothing before WindowWaitsStart).
const WindowHooks& TheWindow();
// Sleeps off what the delays the program began are still owed; true when it slept.
bool WindowPayOwedTime();
void WindowPumpInput(int mouseButton);
void WindowCollectTypedInput();
void WindowIdle();
void WindowDelayMs(int ms);
void WindowDelayToRefresh();

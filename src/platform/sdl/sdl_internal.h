// State and procedures shared by the files of the window back-end.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ega/screen.h"
#include "platform/pacing/window_waits.h"
#include "platform/ega/window_picture.h"

// The window's size in pixels is the surface's.
struct SdlState : WindowPicture {
  SDL_Window* window = nullptr;
  bool fullRepaint = true;   // the whole window must be painted (start, resize, expose)
  uint64_t lastPresentMs = 0;
  bool pointerVisible = false;  // what the mouse driver wants
  bool pointerShown = true;     // what the window shows (SDL starts with the pointer on)
  SDL_Cursor* pointer = nullptr;  // the driver's arrow at the picture's scale
  int pointerScaleX = 0, pointerScaleY = 0;
  uint64_t refreshPeriodUs = 16667;  // one refresh of the display
  uint64_t FramePeriodMs() const { return refreshPeriodUs / 1000; }  // in whole milliseconds
  bool presented = false;       // the first picture was shown
  bool traceFirstPresent = false;
  bool closeAsked = false;  // the window's close was asked and the editor has not seen it
};

SdlState& Sdl();

// events.cpp: handles every waiting event (of pointer movement only the last counts);
// one event.
WindowEvents SdlPollEvents();
WindowEvents SdlHandleEvent(const SDL_Event& event);

// waits.cpp: the shared window waits, given SDL's clock, events and picture.
void SdlStartWaits();

// present.cpp: shows what changed when the frame period allows; the milliseconds until
// a held-back change may be shown (0 when nothing waits).
void SdlPresent();
uint64_t SdlMsUntilPresent();
// Something was drawn that the window does not show yet, and the window can be seen.
bool SdlHasChangesToShow();
// The window is neither hidden (unmapped) nor minimised.
bool SdlIsShowing();
// The window must be painted again (exposed, shown); its size changed to w x h.
void SdlWindowChanged();
void SdlFitWindow(int w, int h);
// sdl_backend.cpp: the pointer's arrow follows the picture's scale; Alt+Enter and F11
// switch between the window and full screen.
void SdlFitPointer();
void SdlToggleFullScreen();
// sdl_backend.cpp: the mouse driver's pointer visibility changed; whether the window
// was asked to close since the last call; the program ends.
void SdlShowPointer(bool visible);
bool SdlTakeCloseRequest();
void SdlCloseWindow();

// The display or the window is gone: a message on stderr and exit status 1.
[[noreturn]] void SdlLostDisplay(const char* what);

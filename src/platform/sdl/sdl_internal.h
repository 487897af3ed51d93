// State and procedures shared by the files of the window back-end.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ega/screen.h"
#include "platform/pacing/window_waits.h"
#include "platform/sdl/geometry.h"

struct SdlState {
  SDL_Window* window = nullptr;
  int windowW = 0, windowH = 0;  // window size in pixels, as the surface has it
  PictureRect picture;
  std::vector<int> sourceX;  // per picture column: the screen column it shows
  std::vector<int> sourceY;  // per picture row: the screen row it shows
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

// A rectangle of the picture, in picture pixels: columns dx0 up to dx1 and rows dy0 up
// to dy1 (both excluded).
struct PictureSpan {
  int dx0 = 0, dx1 = 0, dy0 = 0, dy1 = 0;
};

// Window pixels to paint into: rows `pitch` bytes apart, the first pixel of the first
// of them window pixel (firstColumn, firstRow).
struct PaintTarget {
  uint8_t* pixels = nullptr;
  int pitch = 0;
  int bytesPerPixel = 0;
  int firstColumn = 0;
  int firstRow = 0;
};

// The 16 attributes as pixel values of the window's format.
using AttributePixels = std::array<uint32_t, kPaletteSize>;

// The palette registers as the window's pixel values were last worked out for them.
struct MappedPalette {
  std::array<int, kPaletteSize> registers{-1};  // the first at -1: nothing worked out yet
  AttributePixels pixels{};
};
// present.cpp: true when the palette registers differ from those `mapped` was worked
// out for (which then takes the new ones): the pixel values are worked out again only
// then, not for every picture.
bool PaletteChanged(MappedPalette& mapped);

// present.cpp: the colour that attribute `a` shows now, as 0xRRGGBB; paints the rows
// of `span` (all of them within the target's rows) with the screen's pixels.
uint32_t AttributeRgb(int a);
void PaintSpan(const SdlState& s, const PaintTarget& target, const AttributePixels& colours,
               const PictureSpan& span);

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

// The display or the window is gone: a message on stderr and exit status 1.
[[noreturn]] void SdlLostDisplay(const char* what);

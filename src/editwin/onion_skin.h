// The onion skin: a reference frame shown faintly under the active one. Each cell of
// the edit window whose active pixel is colour 0 shows, where the reference pixel is
// not 0, a 2x2 dot of the reference pixel's colour in its middle. The dots are on the
// screen only: the preview box, the pages, the files and the undo history never hold
// one, and no tool reads them as colours of the frame.
#pragma once

#include <cstdint>
#include <span>

#include "platform/ega/screen.h"

// Frame pixel (x, y) of the reference frame, x = 1..FrameWidth, y = 1..FrameHeight: its
// colour 0..15 (anything else counts as 0).
using OnionReferenceReader = int (*)(int x, int y);

// Shows the frame that `reader` reads under the active frame, painting its dots at
// once; off takes every dot away again.
void TurnOnionSkinOn(OnionReferenceReader reader);
void TurnOnionSkinOff();
[[nodiscard]] bool IsOnionSkinOn();

// Brings the dot of frame pixel (x, y), or the dots of the whole frame, up to date
// after a change of the active frame or of the reference: a dot where the cell shows
// background and the reference pixel is not 0, none elsewhere. A cell that is not
// background is left as it is (its colour hides the dot). Only pixels that change are
// written. Nothing is painted while the onion skin is off or paused.
void PaintOnionDot(int x, int y);
void PaintOnionDots();

// A command that uses the edit window for itself (the pattern editor, the frame
// choosers that show frames in the preview box) takes the dots away while it runs;
// after the resume, the next redraw of the edit window paints them again. Pauses nest.
void PauseOnionSkin();
void ResumeOnionSkin();

// Takes the dots out of a copy of the screen's pixels of `rect` (one byte a pixel, row
// by row), which then holds the edit window as it would be without the onion skin.
void RemoveOnionDots(ScreenRect rect, std::span<uint8_t> pixels);

// Off and not paused, as a run starts.
void ResetOnionSkin();

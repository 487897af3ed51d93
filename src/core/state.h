// The editor's shared state: read and written directly by the subsystems, set by
// InitEditorState, reset between tests by ResetEditorState.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/layout.h"

extern int CursorX;               // cursor column, frame pixels 1..FrameWidth
extern int CursorY;               // cursor row, frame pixels 1..FrameHeight
extern int CurrentColor;          // colour for plotting and drawing, 0..15
extern int FrameWidth;            // width of the active frame and of every stored frame, 1..48
extern int FrameHeight;           // height of the active frame and of every stored frame, 1..32
extern int16_t CurrentPage;       // storage page shown in the storage area, 1..6
extern int AbortFlag;             // 1: the user backed out of a pick, prompt or menu
extern int ErrorFlag;             // 1: a check or file operation failed and showed its dialog
extern int DrawMode;              // 0 dot, 1 line, 2 continuous line
extern int ShownDrawMode;         // the mode whose name the message line shows
extern int WarningsOn;            // 1: overwriting the active frame asks first
extern int16_t MousePresent;      // -1 when a mouse driver answered the reset, else 0
extern std::string FileMask;      // file name mask offered by the loaders
extern std::string CurrentPath;   // directory prefix of every load and save ("" = current)
extern std::string LastFrameFile; // full name the active frame was last saved as or loaded from ("" = none)

struct FramePoint {
  int x;
  int y;
};
// Top-left screen pixel of frame slot n at FrameSlots[n], n = 1..48 (index 0 unused).
extern std::array<FramePoint, kSlotsPerPage + 1> FrameSlots;
// "1st" ... "256th" at OrdinalWords[n], n = 1..256 (index 0 unused).
extern std::array<std::string, 257> OrdinalWords;

// EGA colour (0..63) per attribute: the palette in force, and the program's own.
extern EgaPalette CurrentPalette;
extern EgaPalette ProgramPalette;

// The shared state values every run starts with (no palette, mouse or timing work);
// each subsystem resets its own private state.
void ResetEditorState();
// The English ordinal of n: 1st, 2nd, 3rd, 4th, 11th, 21st, 111th, ...
std::string OrdinalWord(int n);

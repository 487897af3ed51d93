// The editor's shared state and the tables made at start-up.
#include "core/state.h"

#include "core/layout.h"

// The values of a fresh editor are ResetEditorState's, set when the program is loaded
// (below) and again by every reset.
int CursorX;
int CursorY;
int CurrentColor;
int FrameWidth;
int FrameHeight;
int16_t CurrentPage;
int AbortFlag;
int ErrorFlag;
int DrawMode;
int ShownDrawMode;
int WarningsOn;
int16_t MousePresent = 0;
std::string FileMask;
std::string CurrentPath;
std::string LastFrameFile;

std::array<FramePoint, kSlotsPerPage + 1> FrameSlots{};
std::array<std::string, 257> OrdinalWords{};
EgaPalette CurrentPalette{};
EgaPalette ProgramPalette{};

std::string OrdinalWord(int n) {
  const char* suffix = "th";
  int lastTwo = n % 100;
  // 112 leaves 12 and keeps "th"; 121 leaves 21, passes, and its last digit gives "st".
  if (lastTwo < 11 || lastTwo > 13) {
    switch (n % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return std::to_string(n) + suffix;
}

void ResetEditorState() {
  CursorX = 1;
  CursorY = 1;
  CurrentColor = 8;
  FrameWidth = 48;
  FrameHeight = 32;
  CurrentPage = 1;
  AbortFlag = 0;
  ErrorFlag = 0;
  DrawMode = 0;
  ShownDrawMode = 1;
  WarningsOn = 1;
  FileMask = "*.*";
  CurrentPath.clear();
  LastFrameFile.clear();
  for (int n = 1; n <= 256; ++n) OrdinalWords[static_cast<size_t>(n)] = OrdinalWord(n);
  // Slots run row by row: y = 204, 241, 278, 315 and x = 3, 56, ..., 586.
  int n = 0;
  for (int row = 0; row < kSlotRows; ++row) {
    for (int column = 0; column < kSlotColumns; ++column) {
      FrameSlots[static_cast<size_t>(++n)] = {kFirstSlotX + kSlotWidthPx * column, kFirstSlotY + kSlotHeightPx * row};
    }
  }
}

namespace {

// After every definition above, so that what it sets is already constructed.
[[maybe_unused]] const bool kFreshStateSet = (ResetEditorState(), true);

}  // namespace

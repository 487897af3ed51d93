// The Pattern Fill menu and the pattern fill: the tile, drawn or loaded, is laid on
// the screen grid and the platform's run fill paints it into the active frame.
#include "drawing/pattern_fill.h"

#include <array>
#include <cstdint>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "drawing/pattern_editor.h"
#include "drawing/tool_steps.h"
#include "editwin/draw_modes.h"
#include "palette/pattern_files.h"
#include "platform/ega/fill.h"
#include "storage/blocks.h"
#include "ui/popup.h"

namespace {

// Loads a pattern file into the tile; false when no pattern was loaded.
bool LoadPatternFile(std::string& tile) {
  ErrorFlag = 0;
  LoadPattern(tile);
  return ErrorFlag != 1;
}

constexpr const char* kMenuLines[] = {
    kPopupDashes, "|        Pattern Fill        |", kPopupDashes,
    nullptr, " [1] Create a Pattern         ", nullptr, " [2] Load a Saved Pattern     ", nullptr,
    "    Press [Space] to exit.    ",
};

// The menu reader's line numbers: "1" answers line 1, "2" line 3, "3" the exit line 5.
constexpr int kCreateLine = 1, kLoadLine = 3, kExitLine = 5;

std::array<uint8_t, 32> TileBytes(const std::string& tile) {
  std::array<uint8_t, 32> bytes{};
  for (size_t i = 0; i < bytes.size() && i < tile.size(); ++i) bytes[i] = static_cast<uint8_t>(tile[i]);
  return bytes;
}

void ShowMenu() {
  OpenPopup();
  PopupLines(kMenuLines);
}

// Reads menu lines until one acts; the pattern tile lives only this long.
void RunMenu() {
  std::string tile;
  for (;;) {
    AbortFlag = 0;
    float choice = 0;
    ReadMenuChoice(choice);
    const int line = static_cast<int>(choice);
    if (AbortFlag == 1 || line == kExitLine) return ClosePopup();
    if (line == kCreateLine) {
      ClosePopup();
      CreatePattern(tile);
      SavePattern(tile);  // asks "Save the pattern to disk?" first
      return PatternFill(tile);
    }
    if (line == kLoadLine) {
      ClosePopup();
      if (LoadPatternFile(tile)) PatternFill(tile);
      return;
    }
  }
}

}  // namespace

void PatternFillMenu() {
  ShowMenu();
  RunMenu();
  ShowDrawMode();
}

void PatternFill(const std::string& tile) {
  int stopColor = 0;
  ShowMessageLines("Pattern Fill: Select color to stop fill.");
  if (!PickToolColor(stopColor)) return;
  ShowMessageLines("Pattern Fill: Select area to fill.");
  if (!PickToolPoint()) return;
  HideMouse();
  ScreenTileFill(kPreviewOriginX + CursorX, kPreviewOriginY + CursorY, TileBytes(tile), stopColor,
                 ActiveFrameRect());
  ClearMessageLines();
  ShowMouse();
  RebuildEditWindow();
}

// The main screen: edit window and preview frames, colour bar, storage grid, command
// list, status line and coordinate labels.
#include "core/main_screen.h"

#include <string>

#include "core/command_list.h"
#include "core/cursor_images.h"
#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "platform/cannot_fail.h"
#include "platform/ega/fill.h"
#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"
#include "platform/ega/text.h"

namespace {

// The left column of the command list is 22 characters wide.
constexpr size_t kLeftColumnChars = 22;

void DrawColorBarLines() {
  ScreenLine(kColorBarX1, kColorBarY1, kColorBarX2, kColorBarY1, 15);
  ScreenLine(kColorBarX1, kColorBarY2, kColorBarX2, kColorBarY2, 15);
  // Sixteen cells need seventeen uprights: c = 16 draws the right edge of the last cell.
  for (int c = 0; c <= 16; ++c) ScreenLine(ColorCellLeftPx(c), kColorBarY1, ColorCellLeftPx(c), kColorBarY2, 15);
}

// Needs the lines of DrawColorBarLines on the screen first: colour 15 is the stop colour and the
// limit is the whole screen, so a cell without a closed outline would let its colour run out.
void FillColorCells() {
  for (int c = 0; c <= 15; ++c) ScreenBoundaryFill(ColorCellFillX(c), kColorCellFillY, c, 15, kWholeScreen);
}

// The put is an XOR, so a second one at the same place takes the marker away again; CurrentColor
// must still be the colour it was drawn for.
void DrawColorMarker() {
  CannotFail(ScreenPutBlock(ColorMarkerX(CurrentColor), kColorMarkerY, ColorMarkerImage, PutAction::Xor));
}

std::string CommandListLine(int k) {
  std::string line(LeftCommand(k).text);
  // Pads a short left text, or cuts a long one, so that the right column starts at the same
  // character in every row.
  line.resize(kLeftColumnChars, ' ');
  line += RightCommand(k).text;
  return line;
}

}  // namespace

// Does not hide the mouse pointer itself; DrawMainScreen holds a guard around the call.
void DrawStorageGrid() {
  for (int i = 0; i <= kSlotColumns; ++i) {
    ScreenLine(kSlotWidthPx * i, kStorageGridY1, kSlotWidthPx * i, kStorageGridY2, 15);
  }
  for (int j = 0; j <= kSlotRows; ++j) {
    const int y = kStorageGridY1 + kSlotHeightPx * j;
    ScreenLine(0, y, kStorageGridX2, y, 15);
  }
}

void DrawMainScreen() {
  const PointerHidden hidden;
  TextSetColor(15);
  ScreenBox(kEditWindowBox, 15);
  ScreenBox(kPreviewBox, 15);
  DrawColorBarLines();
  DrawStorageGrid();
  DrawFrameBoundaryLines(15);
  FillColorCells();
  DrawColorMarker();
  DrawCommandList();
}

void DrawCommandList() {
  for (int k = 1; k <= kCommandListRows; ++k) {
    PrintAt(kFirstCommandRow + k - 1, kMessageCol, CommandListLine(k), true);
  }
  // Goes first: its 22 leading blanks cover the columns where the frame size is printed next, so
  // the reverse order would wipe that out. "Frame Size =48x32" takes 17 of them.
  PrintAt(kStatusRow, kMessageCol, "                      Current Page =" + NumberText(CurrentPage), true);
  PrintAt(kStatusRow, kMessageCol,
          "Frame Size =" + NumberText(FrameWidth) + "x" + NumberText(FrameHeight), true);
  PrintAt(kColorLabelRow, kMessageCol, "            [<]   Color Palette   [>]", true);
  PrintAt(kCoordinateXRow, kMessageCol, "X =" + NumberText(CursorX), true);
  PrintAt(kCoordinateYRow, kMessageCol, "Y =" + NumberText(CursorY), true);
}

void ShowStatusLine() {
  const PointerHidden hidden;
  // The leading blanks clear every digit an older, longer frame size left.
  PrintAt(kStatusRow, kMessageCol, "                      Current Page =" + NumberText(CurrentPage), true);
  PrintAt(kStatusRow, kMessageCol,
          "Frame Size =" + NumberText(FrameWidth) + "x" + NumberText(FrameHeight) + " ", true);
}

// The edges follow FrameWidth and FrameHeight at the time of the call, so CreatePattern restores
// both before calling.
void DrawFrameBoundaryLines(int color) {
  const int right = kCellSizePx * FrameWidth + 1, bottom = kCellSizePx * FrameHeight + 1;
  ScreenLine(0, bottom, right, bottom, color);
  ScreenLine(right, bottom, right, 0, color);
}

// The main screen: edit window and preview frames, colour bar, storage grid, command
// list, status line and coordinate labels.
#include "core/main_screen.h"

#include <string>

#include "core/command_list.h"
#include "core/cursor_images.h"
#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace {

// The left column of the command list is 22 characters wide.
constexpr size_t kLeftColumnChars = 22;

void DrawEditWindowFrame() {
  ScreenLine(0, 0, 289, 0, 15);
  ScreenLine(289, 0, 289, 193, 15);
  ScreenLine(289, 193, 0, 193, 15);
  ScreenLine(0, 193, 0, 1, 15);
}

void DrawPreviewBox() {
  ScreenLine(300, 193, 300, 156, 15);
  ScreenLine(300, 156, 353, 156, 15);
  ScreenLine(353, 156, 353, 193, 15);
  ScreenLine(353, 193, 301, 193, 15);
}

void DrawColorBarLines() {
  ScreenLine(364, 156, 636, 156, 15);
  ScreenLine(364, 193, 636, 193, 15);
  for (int x = 364; x <= 636; x += 17) ScreenLine(x, 156, x, 193, 15);
}

void DrawStorageGrid() {
  for (int i = 0; i <= 12; ++i) ScreenLine(53 * i, 201, 53 * i, 349, 15);
  for (int y = 349; y >= 201; y -= 37) ScreenLine(0, y, 636, y, 15);
}

// The right and bottom edges of the frame inside the edit window.
void DrawFrameBoundary() {
  const int right = 6 * FrameWidth + 1;
  const int bottom = 6 * FrameHeight + 1;
  ScreenLine(0, bottom, right, bottom, 15);
  ScreenLine(right, bottom, right, 0, 15);
}

void FillColorCells() {
  for (int c = 0; c <= 15; ++c) ScreenBoundaryFill(374 + 17 * c, 165, c, 15, kWholeScreen);
}

void DrawColorMarker() {
  if (!ScreenPutBlock(369 + 17 * CurrentColor, 148, ColorMarkerImage, PutAction::Xor)) return;
}

std::string CommandListLine(int k) {
  std::string line(LeftCommand(k).text);
  line.resize(kLeftColumnChars, ' ');
  line += RightCommand(k).text;
  return line;
}

}  // namespace

void DrawMainScreen() {
  HideMouse();
  TextSetColor(15);
  DrawEditWindowFrame();
  DrawPreviewBox();
  DrawColorBarLines();
  DrawStorageGrid();
  DrawFrameBoundary();
  FillColorCells();
  DrawColorMarker();
  DrawCommandList();
  ShowMouse();
}

void DrawCommandList() {
  for (int k = 1; k <= kCommandListRows; ++k) PrintAt(3 + k, MessageColumn, CommandListLine(k), true);
  PrintAt(16, MessageColumn, "                      Current Page =" + NumberText(CurrentPage), true);
  PrintAt(16, MessageColumn,
          "Frame Size =" + NumberText(FrameWidth) + "x" + NumberText(FrameHeight), true);
  PrintAt(18, MessageColumn, "            [<]   Color Palette   [>]", true);
  PrintAt(18, MessageColumn, "X =" + NumberText(CursorX), true);
  PrintAt(19, MessageColumn, "Y =" + NumberText(CursorY), true);
}

void ShowStatusLine() {
  HideMouse();
  // The leading blanks clear every digit an older, longer frame size left.
  PrintAt(16, MessageColumn, "                      Current Page =" + NumberText(CurrentPage), true);
  PrintAt(16, MessageColumn,
          "Frame Size =" + NumberText(FrameWidth) + "x" + NumberText(FrameHeight) + " ", true);
  ShowMouse();
}

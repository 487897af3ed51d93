// The cell cursor, the edit window rebuild, colour choice and the dispatchers' cursor rules.
#include "app/keys.h"
#include "app/mouse_dispatch.h"
#include "editwin/colors.h"
#include "editwin/cursor.h"
#include "editwin/plot.h"
#include "unit/editor_fixture.h"

namespace {

using EditWindowCells = EditorTest;

TEST_F(EditWindowCells, CursorShowsWhiteThenItsTrueContents) {
  CursorX = 2;
  CursorY = 3;
  ScreenSetPixel(7, 13, 9);  // two pixels of the cell (7,13)-(12,18)
  ScreenSetPixel(12, 18, 4);
  DrawCursor();
  EXPECT_TRUE(CellIs(2, 3, 15));
  BlinkCursor();
  EXPECT_EQ(ScreenGetPixel(7, 13), 9);
  EXPECT_EQ(ScreenGetPixel(12, 18), 4);
  EXPECT_EQ(ScreenGetPixel(8, 13), 0);
}

// Only the cells of coloured pixels are repainted; colour-0 pixels leave their cells.
TEST_F(EditWindowCells, RedrawPaintsOnlyColouredPixels) {
  CursorX = 1;
  CursorY = 1;
  PlotCell();
  ScreenSetPixel(302 + 1, 158 + 1, 0);
  ScreenSetPixel(302 + 48, 158 + 32, 6);
  ScreenSetPixel(302 + 20, 158 + 1, 0);
  RedrawEditWindow();
  EXPECT_TRUE(CellIs(1, 1, 8));
  EXPECT_TRUE(CellIs(48, 32, 6));
  EXPECT_TRUE(CellIs(20, 1, 0));
}

TEST_F(EditWindowCells, CoordinatesAreReprintedOnlyWhenTheCursorMoved) {
  ShowCursorPosition();
  EXPECT_EQ(ScreenText(18, 42, 3), " 1 ");
  TextSetColor(15);
  TextLocate(18, 42);
  TextPrint("###");
  ShowCursorPosition();  // not moved: nothing printed
  EXPECT_EQ(ScreenText(18, 42, 3), "###");
  CursorX = 48;
  ShowCursorPosition();
  EXPECT_EQ(ScreenText(18, 42, 4), " 48 ");
  EXPECT_EQ(ScreenText(19, 42, 3), " 1 ");
}

// After the frame became smaller than the cursor position, the next key of any kind
// wraps the cursor back, and an Enter that wrapped does not plot.
TEST_F(EditWindowCells, KeyWrapsACursorLeftOutsideASmallerFrameWithoutPlotting) {
  FrameWidth = 16;
  CursorX = 40;
  KeyboardPush(kKeyEnter);
  HandleKey();
  EXPECT_EQ(CursorX, 1);
  EXPECT_EQ(Preview(1, 1), 0);
  EXPECT_TRUE(CellIs(1, 1, 0));
  KeyboardPush(kKeyInsert);
  HandleKey();
  EXPECT_EQ(Preview(1, 1), 8);
}

// A left click right of a narrow frame moves the cursor there without plotting and
// ends the pass: the right button is not asked.
TEST_F(EditWindowCells, ClickOutsideANarrowFrameOnlyMovesTheCursor) {
  FrameWidth = 16;
  MouseDriverRecordPress(0, 200, 10);
  MouseDriverRecordPress(1, 30, 30);
  HandleMouse();
  EXPECT_EQ(CursorX, 34);
  EXPECT_EQ(CursorY, 2);
  EXPECT_EQ(Preview(34, 2), 0);
  EXPECT_TRUE(CellIs(34, 2, 0));
  EXPECT_EQ(MouseDriverButtonPress(1).count, 1);  // still waiting for the next pass
  KeyboardPush("Y");
  HandleKey();
  EXPECT_EQ(CursorX, 1);
}

TEST_F(EditWindowCells, RightClickMovesEvenOutsideTheFrame) {
  FrameWidth = 8;
  FrameHeight = 8;
  MouseDriverRecordPress(1, 288, 192);
  HandleMouse();
  EXPECT_EQ(CursorX, 48);
  EXPECT_EQ(CursorY, 32);
}

TEST_F(EditWindowCells, PickColorByKeysAndClicks) {
  struct Case {
    std::vector<std::string> keys;
    int x, y;  // a click when x is not 0
    int result;
    int abortFlag;
  };
  const Case cases[] = {
      {{">", "Enter"}, 0, 0, 9, 0},  {{",", ",", kKeyInsert}, 0, 0, 6, 0},
      {{kKeyEsc}, 0, 0, -1, 1},      {{}, 365, 170, 0, 7},
      {{}, 635, 170, 15, 7},         {{}, 364, 170, -1, 1},
      {{}, 400, 156, -1, 1},         {{}, 400, 193, -1, 1}};
  for (const Case& c : cases) {
    SelectColor(8);
    for (const std::string& key : c.keys) KeyboardPush(key == "Enter" ? kKeyEnter : key);
    if (c.x != 0) MouseDriverRecordPress(0, c.x, c.y);
    AbortFlag = 7;
    int result = -1;
    PickColor(result);
    EXPECT_EQ(result, c.result) << c.x;
    EXPECT_EQ(AbortFlag, c.abortFlag) << c.x;
    if (c.result >= 0) {
      EXPECT_EQ(CurrentColor, c.result) << c.x;
    }
  }
}

// The marker is XORed: moving it away leaves no trace of it.
TEST_F(EditWindowCells, SelectColorMovesTheMarker) {
  DrawMainScreen();
  SelectColor(15);
  EXPECT_EQ(CurrentColor, 15);
  for (int y = 148; y < 156; ++y) {
    for (int x = 505; x < 513; ++x) ASSERT_EQ(ScreenGetPixel(x, y), 0);
  }
  SelectColor(0);
  int lit = 0;
  for (int y = 148; y < 156; ++y) {
    for (int x = 369; x < 377; ++x) lit += ScreenGetPixel(x, y) == 15 ? 1 : 0;
  }
  EXPECT_GT(lit, 0);
}

}  // namespace

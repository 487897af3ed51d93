// The plot action in dot, line and continuous line mode, and the point picker.
#include "editwin/draw_modes.h"
#include "editwin/plot.h"
#include "unit/editor_fixture.h"

namespace {

class DrawModes : public EditorTest {
 protected:
  static void PlotAt(int x, int y) {
    CursorX = x;
    CursorY = y;
    PlotAtCursor();
  }
  static int PreviewPixelsOfColor(int c) {
    int count = 0;
    for (int y = 1; y <= 32; ++y) {
      for (int x = 1; x <= 48; ++x) count += Preview(x, y) == c ? 1 : 0;
    }
    return count;
  }
};

// The second plot draws the line from the first; a third only sets a new start.
TEST_F(DrawModes, LineModeDrawsBetweenTwoPlots) {
  DrawMode = 1;
  PlotAt(1, 1);
  EXPECT_EQ(PreviewPixelsOfColor(8), 0);
  PlotAt(48, 32);
  EXPECT_EQ(Preview(1, 1), 8);
  EXPECT_EQ(Preview(48, 32), 8);
  EXPECT_EQ(PreviewPixelsOfColor(8), 48);  // one pixel per column of the diagonal
  EXPECT_TRUE(CellIs(1, 1, 8));
  EXPECT_TRUE(CellIs(48, 32, 8));
  PlotAt(1, 32);
  EXPECT_EQ(PreviewPixelsOfColor(8), 48);
  EXPECT_EQ(Preview(1, 32), 0);
}

TEST_F(DrawModes, LineModeOnOnePixelDrawsThatPixel) {
  DrawMode = 1;
  PlotAt(5, 7);
  PlotAt(5, 7);
  EXPECT_EQ(Preview(5, 7), 8);
  EXPECT_EQ(PreviewPixelsOfColor(8), 1);
  EXPECT_TRUE(CellIs(5, 7, 8));
}

TEST_F(DrawModes, ContinuousModeChainsLinesUntilReset) {
  DrawMode = 2;
  PlotAt(1, 1);
  EXPECT_EQ(PreviewPixelsOfColor(8), 0);
  PlotAt(10, 1);
  PlotAt(10, 10);
  EXPECT_EQ(PreviewPixelsOfColor(8), 10 + 9);
  EXPECT_TRUE(CellIs(10, 10, 8));
  EXPECT_TRUE(CellIs(5, 1, 8));
  // After a reset (as Erase does) the next plot only starts a new chain.
  ResetContinuousMode();
  PlotAt(20, 20);
  EXPECT_EQ(PreviewPixelsOfColor(8), 19);
  PlotAt(20, 22);
  EXPECT_EQ(PreviewPixelsOfColor(8), 22);
}

// The edit window is rebuilt only from coloured pixels, so a colour-0 line clears it.
TEST_F(DrawModes, LineInColourZeroErasesInPreviewAndEditWindow) {
  DrawMode = 1;
  PlotAt(1, 5);
  PlotAt(20, 5);
  ASSERT_TRUE(CellIs(10, 5, 8));
  CurrentColor = 0;
  PlotAt(5, 5);
  PlotAt(10, 5);
  EXPECT_EQ(Preview(7, 5), 0);
  EXPECT_TRUE(CellIs(7, 5, 0));
  EXPECT_TRUE(CellIs(4, 5, 8));
  EXPECT_TRUE(CellIs(11, 5, 8));
  EXPECT_EQ(PreviewPixelsOfColor(8), 20 - 6);
}

TEST_F(DrawModes, DotModeTogglesAndNoPreviewPlotSparesThePreview) {
  CurrentColor = 5;
  PlotAt(3, 3);
  EXPECT_EQ(Preview(3, 3), 5);
  PlotAt(3, 3);
  EXPECT_EQ(Preview(3, 3), 0);
  EXPECT_TRUE(CellIs(3, 3, 0));
  CurrentColor = 0;
  PlotAt(4, 4);  // colour 0 on colour 0 stays 0
  EXPECT_TRUE(CellIs(4, 4, 0));
  CurrentColor = 9;
  NoPreviewPlot = 1;
  PlotAt(6, 6);
  EXPECT_TRUE(CellIs(6, 6, 9));
  EXPECT_EQ(Preview(6, 6), 0);
  EXPECT_EQ(CurrentColor, 9);
}

TEST_F(DrawModes, ShowDrawModePrintsTheModeName) {
  const char* names[] = {"Dot Mode:", "Line Mode:", "Continous Line Mode:"};
  TextSetColor(15);
  TextLocate(2, 39);
  TextPrint("an old prompt");
  for (int mode = 2; mode >= 0; --mode) {
    DrawMode = mode;
    ShowDrawMode();
    const std::string name = names[mode];
    EXPECT_EQ(ScreenText(1, 39, 20), name + std::string(20 - name.size(), ' '));
    EXPECT_EQ(ScreenText(2, 39, 13), std::string(13, ' '));
  }
}

TEST_F(DrawModes, PickPointConfirmsWithEnterOrAClickAndAbortsWithEsc) {
  KeyboardPush(kKeyRight);
  KeyboardPush(kKeyDown);
  KeyboardPush(kKeyEnter);
  PickPoint();
  EXPECT_EQ(CursorX, 2);
  EXPECT_EQ(CursorY, 2);
  EXPECT_EQ(AbortFlag, 0);

  KeyboardPush(kKeyLeft);
  KeyboardPush(kKeyLeft);  // wraps to column 48
  KeyboardPush(kKeyEsc);
  PickPoint();
  EXPECT_EQ(AbortFlag, 1);
  EXPECT_EQ(CursorX, 48);

  AbortFlag = 0;
  MouseDriverRecordPress(0, 13, 20);
  PickPoint();
  EXPECT_EQ(CursorX, 3);
  EXPECT_EQ(CursorY, 4);
  EXPECT_EQ(AbortFlag, 0);
  // The cursor cell shows its true contents when the picker returns.
  EXPECT_TRUE(CellIs(3, 4, 0));
}

}  // namespace

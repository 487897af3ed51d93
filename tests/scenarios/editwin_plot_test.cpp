// Plotting in the edit window by keys and clicks, the cursor's wrap, colour choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ega/font.h"
#include "scenarios/replay_harness.h"

namespace {

// Every pixel of the edit window cell of frame pixel (x,y) has colour c.
bool CellIs(const ReplayResult& run, int x, int y, int c) {
  for (int py = 6 * y - 5; py <= 6 * y; ++py) {
    for (int px = 6 * x - 5; px <= 6 * x; ++px) {
      if (run.Pixel(px, py) != c) return false;
    }
  }
  return true;
}

// Frame pixels of the preview that are not colour 0.
int PlottedPixels(const ReplayResult& run) {
  int count = 0;
  for (int y = 1; y <= 32; ++y) {
    for (int x = 1; x <= 48; ++x) count += run.PreviewPixel(x, y) != 0 ? 1 : 0;
  }
  return count;
}

// The colour marker (the down arrow) stands over colour c's cell.
bool MarkerOver(const ReplayResult& run, int c) {
  const uint8_t* rows = Font8x8Glyph(25);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const int expected = (rows[y] & (0x80 >> x)) != 0 ? 15 : 0;
      if (run.Pixel(369 + 17 * c + x, 148 + y) != expected) return false;
    }
  }
  return true;
}

// Plotting the current colour over itself erases the pixel; plotting again restores it.
TEST(EditWindow, PlottingTheSameColourToggles) {
  const ReplayResult once = RunReplay("editwin_plot_once", "key <\nkey <\nkey <\nkey Enter\nidle 2\n");
  const ReplayResult twice =
      RunReplay("editwin_plot_twice", "key <\nkey <\nkey <\nkey Enter\nkey Insert\nidle 2\n");
  const ReplayResult thrice =
      RunReplay("editwin_plot_thrice", "key <\nkey <\nkey <\nkey Enter\nkey Insert\nkey Enter\nidle 2\n");
  EXPECT_EQ(once.PreviewPixel(1, 1), 5);
  EXPECT_TRUE(CellIs(once, 1, 1, 5));
  EXPECT_EQ(twice.PreviewPixel(1, 1), 0);
  EXPECT_TRUE(CellIs(twice, 1, 1, 0));
  EXPECT_EQ(thrice.PreviewPixel(1, 1), 5);
  EXPECT_TRUE(CellIs(thrice, 1, 1, 5));
  EXPECT_EQ(PlottedPixels(thrice), 1);
}

// Each wrap is followed by a plot in a colour of its own: colour 8 after Left from
// column 1, 7 after Right from column 48, 6 after Up from row 1, 5 after Down from
// row 32 (plus one step right).
TEST(EditWindow, CursorWrapsAtAllFourEdges) {
  const ReplayResult run = RunReplay("editwin_wrap",
                                     "key Left\nkey Enter\nkey <\n"
                                     "key Right\nkey Enter\nkey <\n"
                                     "key Up\nkey Enter\nkey <\n"
                                     "key Down\nkey Right\nkey Enter\nidle 2\n");
  EXPECT_EQ(run.PreviewPixel(48, 1), 8);
  EXPECT_EQ(run.PreviewPixel(1, 1), 7);
  EXPECT_EQ(run.PreviewPixel(1, 32), 6);
  EXPECT_EQ(run.PreviewPixel(2, 1), 5);
  EXPECT_EQ(PlottedPixels(run), 4);
  EXPECT_TRUE(CellIs(run, 48, 1, 8));
  EXPECT_TRUE(CellIs(run, 1, 32, 6));
  EXPECT_EQ(run.TextAt(18, 39, 6), "X = 2 ");
  EXPECT_EQ(run.TextAt(19, 39, 6), "Y = 1 ");
}

// The cell 6x-5..6x belongs to frame pixel x: (6,6) is pixel (1,1), (7,6) is (2,1).
TEST(EditWindow, ClickPlotsTheCellUnderIt) {
  const ReplayResult run = RunReplay("editwin_click_plot", "click 6 6\nkey <\nclick 7 6\nidle 2\n");
  EXPECT_EQ(run.PreviewPixel(1, 1), 8);
  EXPECT_EQ(run.PreviewPixel(2, 1), 7);
  EXPECT_TRUE(CellIs(run, 1, 1, 8));
  EXPECT_TRUE(CellIs(run, 2, 1, 7));
  EXPECT_EQ(PlottedPixels(run), 2);
}

// A drag from cell (1,1) to (10,10) paints the diagonal between them; a second drag
// from (11,11) back over it paints its cells in the current colour (no toggle after
// the first cell); each stroke is one undo step.
TEST(EditWindow, DragPaintsTheCellsItCrossesAsOneStep) {
  const std::string strokes = "drag 3 3 57 57\ndrag 63 63 3 3\n";
  const ReplayResult drawn = RunReplay("spine_drag", strokes + "idle 2\n");
  for (int k = 1; k <= 11; ++k) {
    EXPECT_EQ(drawn.PreviewPixel(k, k), 8) << k;
    EXPECT_TRUE(CellIs(drawn, k, k, 8)) << k;
  }
  EXPECT_EQ(PlottedPixels(drawn), 11);
  EXPECT_EQ(drawn.TextAt(18, 39, 7), "X = 1  ");  // the cursor ends where the stroke did
  const ReplayResult once = RunReplay("spine_drag_undo", strokes + "key Ctrl+Z\nidle 2\n");
  EXPECT_EQ(PlottedPixels(once), 10);
  EXPECT_EQ(once.PreviewPixel(11, 11), 0);
  const ReplayResult twice = RunReplay("spine_drag_undo2", strokes + "key Ctrl+Z\nkey Ctrl+Z\nidle 2\n");
  EXPECT_EQ(PlottedPixels(twice), 0);
  EXPECT_TRUE(CellIs(twice, 5, 5, 0));
}

// A press is decided by what the button does next: let go in its own cell it is a
// click, which clears a pixel of the current colour; moved into another cell it is a
// stroke, which paints its first cell and every cell entered (never clearing), one undo
// step. A stroke that starts beside the frame paints from the first cell it enters.
TEST(EditWindow, PressIsAClickOrAStrokeByWhatTheButtonDoesNext) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::array<int, 2>> painted;  // cells of colour 8
    int frame = 48;                           // the frame's width and height (48: 48 x 32)
  };
  const std::string resize16 = "key b\nkey y\ntype 16\nkey Enter\ntype 16\nkey Enter\n";
  const Case cases[] = {
      {"a click on a painted cell clears it", "click 27 27\nclick 27 27\n", {}},
      {"a press held and let go in its cell is a click", "click 27 27\npress 27 27\nmove 29 28\nrelease\n", {}},
      {"a stroke from a painted cell keeps it", "click 27 27\ndrag 27 27 45 27\n", {{5, 5}, {6, 5}, {7, 5}, {8, 5}}},
      {"a stroke over painted cells paints them", "drag 27 27 45 27\ndrag 45 27 27 27\n",
       {{5, 5}, {6, 5}, {7, 5}, {8, 5}}},
      {"a stroke of any shape", "press 3 3\nmove 3 21\nmove 21 21\nrelease\n",
       {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}},
      {"a stroke from beside a small frame", resize16 + "drag 150 27 3 27\n",
       {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}, {11, 5}, {12, 5},
        {13, 5}, {14, 5}, {15, 5}, {16, 5}},
       16},
      {"a stroke from beside the edit window", "drag 296 27 273 27\n", {{46, 5}, {47, 5}, {48, 5}}},
      {"a click beside a small frame plots nothing", resize16 + "click 150 27\n", {}, 16},
  };
  int run = 0;
  for (const Case& c : cases) {
    const ReplayResult result = RunReplay("editwin_press_" + std::to_string(++run), c.script + "idle 2\n");
    ASSERT_TRUE(result.ScriptEnded()) << c.what << result.output;
    std::vector<std::array<int, 2>> painted;
    for (int y = 1; y <= 32; ++y) {
      for (int x = 1; x <= 48; ++x) {
        const int color = result.PreviewPixel(x, y);
        if (color == 8) painted.push_back({x, y});
        EXPECT_TRUE(color == 0 || color == 8) << c.what << " at " << x << "," << y;
        if (x <= c.frame && y <= std::min(c.frame, 32)) {
          EXPECT_TRUE(CellIs(result, x, y, color)) << c.what << ": the edit window at " << x << "," << y;
        }
      }
    }
    std::sort(painted.begin(), painted.end(), [](auto a, auto b) { return a[1] != b[1] ? a[1] < b[1] : a[0] < b[0]; });
    EXPECT_EQ(painted, c.painted) << c.what;
  }
}

// The whole stroke, its first cell included, is one step of the undo history.
TEST(EditWindow, StrokeIsOneUndoStep) {
  const ReplayResult run = RunReplay("editwin_stroke_undo", "click 3 3\npress 3 3\nmove 3 21\nmove 21 21\nrelease\n"
                                                            "key Ctrl+Z\nidle 2\n");
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(PlottedPixels(run), 1);
  EXPECT_EQ(run.PreviewPixel(1, 1), 8);
}

// A stroke from corner to corner: every column between is painted, and each column's
// cells touch the column before, so the stroke has no gap however the pointer's
// movements fall on the cells.
TEST(EditWindow, DragFromCornerToCornerLeavesNoGap) {
  const ReplayResult run = RunReplay("spine_drag_fast", "drag 3 189 285 9\nidle 2\n");
  EXPECT_EQ(run.PreviewPixel(1, 32), 8);
  EXPECT_EQ(run.PreviewPixel(48, 2), 8);
  int lowest = 0, highest = 0;  // the rows painted in the column before
  for (int x = 1; x <= 48; ++x) {
    int top = 33, bottom = 0;
    for (int y = 1; y <= 32; ++y) {
      if (run.PreviewPixel(x, y) != 8) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    ASSERT_LE(top, bottom) << "column " << x << " is not painted";
    if (x > 1) {
      EXPECT_TRUE(top <= highest + 1 && bottom >= lowest - 1) << "a gap before column " << x;
    }
    lowest = top;
    highest = bottom;
  }
}

TEST(EditWindow, RightClickMovesTheCursorWithoutPlotting) {
  const ReplayResult moved = RunReplay("editwin_rclick", "rclick 288 192\nidle 2\n");
  EXPECT_EQ(PlottedPixels(moved), 0);
  EXPECT_EQ(moved.TextAt(18, 39, 7), "X = 48 ");
  EXPECT_EQ(moved.TextAt(19, 39, 7), "Y = 32 ");
  const ReplayResult plotted = RunReplay("editwin_rclick_plot", "rclick 288 192\nkey Enter\nidle 2\n");
  EXPECT_EQ(plotted.PreviewPixel(48, 32), 8);
  EXPECT_EQ(PlottedPixels(plotted), 1);
}

// The colour bar's cells lie strictly between its outer lines.
TEST(EditWindow, ColourBarClicksChooseTheColourUnderThem) {
  struct Case {
    int x;
    int marker;
  };
  const Case cases[] = {{365, 0}, {635, 15}, {364, 8}, {636, 8}, {381, 1}, {380, 0}};
  for (const Case& c : cases) {
    const ReplayResult run = RunReplay("editwin_bar_" + std::to_string(c.x),
                                       "click " + std::to_string(c.x) + " 170\nidle 2\n");
    EXPECT_TRUE(MarkerOver(run, c.marker)) << "click at x " << c.x;
    if (c.marker != 8) {
      EXPECT_FALSE(MarkerOver(run, 8)) << "click at x " << c.x;
    }
  }
}

// After Frame Boundaries made the frame narrower than the cursor's column, the next
// key brings the cursor back to column 1; an Enter that wrapped it plots nothing.
TEST(EditWindow, SmallerFrameWrapsTheCursorOnTheNextKey) {
  const ReplayResult run = RunReplay("editwin_smaller_frame",
                                     "rclick 240 6\nkey b\nkey y\ntype 16\nkey Enter\ntype 8\nkey Enter\n"
                                     "idle 2\nkey Enter\nidle 2\n");
  EXPECT_EQ(run.TextAt(16, 39, 39), "Frame Size = 16 x 8   Current Page = 1 ");
  EXPECT_EQ(PlottedPixels(run), 0);
  EXPECT_EQ(run.TextAt(18, 39, 6), "X = 1 ");
  EXPECT_EQ(run.Pixel(97, 49), 15);  // the new frame boundary
}

TEST(EditWindow, ColourKeysStopAtTheEndsOfTheBar) {
  std::string up;
  for (int i = 0; i < 9; ++i) up += "key >\n";
  const ReplayResult top = RunReplay("editwin_colour_top", up + "key .\nkey Enter\nidle 2\n");
  EXPECT_TRUE(MarkerOver(top, 15));
  EXPECT_EQ(top.PreviewPixel(1, 1), 15);
  std::string down;
  for (int i = 0; i < 9; ++i) down += "key <\n";
  const ReplayResult bottom = RunReplay("editwin_colour_bottom", down + "key ,\nkey >\nkey Enter\nidle 2\n");
  EXPECT_TRUE(MarkerOver(bottom, 1));
  EXPECT_EQ(bottom.PreviewPixel(1, 1), 1);
}

}  // namespace

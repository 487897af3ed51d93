// Scenarios of Fill Area, the Pattern Fill menu, the pattern editor and the pattern
// fill: the run rule in a real frame, the tile on the screen grid, empty patterns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/drawing_script.h"
#include "scenarios/replay_harness.h"

namespace {

using namespace drawing_script;

std::string Fill(int fillColor, int stopColor, int x, int y) {
  return "key f\n" + Color(fillColor) + Color(stopColor) + Cell(x, y);
}

// A 16x16 frame of colour 0 with a line of colour 1 across it, filled with colour 1 up to
// colour 4 from (5,5): a run that already has the fill colour from end to end stops the
// fill like a border, so a horizontal line keeps it out of the rows below, while a
// vertical one does not.
TEST(DrawingFill, AHorizontalLineOfTheFillColourStopsTheFillAVerticalOneDoesNot) {
  const ReplayResult across = RunReplay("drawing_fill_row", kStart + Resize(16, 16) + Line(1, 8, 16, 8, 1) + Fill(1, 4, 5, 5));
  const ReplayResult down = RunReplay("drawing_fill_column", kStart + Resize(16, 16) + Line(8, 1, 8, 16, 1) + Fill(1, 4, 5, 5));
  ASSERT_TRUE(across.ScriptEnded() && down.ScriptEnded()) << across.output << down.output;
  std::vector<int> upperHalf(16 * 16, 0);
  for (size_t i = 0; i < 8 * 16; ++i) upperHalf[i] = 1;
  EXPECT_EQ(FramePixels(across, 16, 16), upperHalf);
  EXPECT_EQ(FramePixels(down, 16, 16), std::vector<int>(16 * 16, 1));
  EXPECT_EQ(EditWindowMismatches(across, 16, 16), 0);
  EXPECT_EQ(across.TextAt(1, 39, 10), "Dot Mode: ");
}

// A fill started on the stop colour changes nothing; the stop colour stays the current
// colour (the next plot uses it). A fill of the whole empty frame stops at its edges.
TEST(DrawingFill, StartOnTheStopColourAndTheFrameEdge) {
  const ReplayResult onStop = RunReplay(
      "drawing_fill_on_stop", kStart + Resize(16, 16) + Line(1, 8, 16, 8, 1) + Fill(2, 1, 3, 8) + "key Enter\n");
  ASSERT_TRUE(onStop.ScriptEnded()) << onStop.output;
  std::vector<int> line(16 * 16, 0);
  for (size_t i = 7 * 16; i < 8 * 16; ++i) line[i] = 1;
  line[7 * 16 + 2] = 0;  // the plot of the current colour 1 over colour 1 erases it
  EXPECT_EQ(FramePixels(onStop, 16, 16), line);

  // The point is picked by keys, so that both runs end with the cursor on the same pixel.
  const std::string base = kStart + Resize(12, 10) + "key f\n" + Color(5) + Color(4) + "key Right\n";
  const ReplayResult whole = RunReplay("drawing_fill_whole", base + "key Enter\nidle 3\n");
  const ReplayResult none = RunReplay("drawing_fill_none", base + "key Esc\nidle 3\n");
  ASSERT_TRUE(whole.ScriptEnded() && none.ScriptEnded());
  EXPECT_EQ(FramePixels(whole, 12, 10), std::vector<int>(120, 5));
  EXPECT_EQ(FramePixels(none, 12, 10), std::vector<int>(120, 0));
  EXPECT_EQ(DifferencesOutsideFrame(whole, none, 12, 10), 0);
}

// The pattern editor plots in the 8x8 square without touching the frame; a pattern whose
// every row has colour 15 in its leftmost pixel lands on frame columns 2 and 10, since the
// tile lies on the screen grid. Afterwards the edit window shows the frame's own border.
TEST(DrawingPatternFill, LeftmostPixelTileLandsOnColumnsTwoAndTen) {
  std::string script = kStart + Resize(16, 16) + "key z\nkey a\nkey 1\n" + Color(15);
  for (int r = 1; r <= 8; ++r) script += Cell(1, r);
  // N declines the offer to save the pattern.
  script += "dump editor\nkey Esc\nkey n\n" + Color(4) + Cell(5, 5);
  const ReplayResult run = RunReplay("drawing_pattern_columns", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  const ReplayResult editor = LoadDump(run, "editor");
  EXPECT_EQ(FramePixels(editor, 16, 16), std::vector<int>(16 * 16, 0)) << "the editor leaves the frame alone";
  EXPECT_EQ(editor.Pixel(3, 45), 15);
  EXPECT_EQ(editor.Pixel(49, 20), 15) << "the square's border";
  EXPECT_EQ(editor.TextAt(1, 39, 37), "Create Pattern: Draw pattern in upper");

  std::vector<int> expected(16 * 16, 0);
  for (size_t y = 0; y < 16; ++y) expected[y * 16 + 1] = expected[y * 16 + 9] = 15;
  EXPECT_EQ(FramePixels(run, 16, 16), expected);
  EXPECT_EQ(EditWindowMismatches(run, 16, 16), 0);
  EXPECT_EQ(run.Pixel(97, 50), 15) << "the frame's right border";
  EXPECT_EQ(run.Pixel(49, 20), 0) << "the square's border is gone";
  EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ");
}

// [Esc] at once in the pattern editor gives a pattern of colour 0 only: the fill paints
// the area colour 0 and still ends.
TEST(DrawingPatternFill, AnEmptyPatternFillsAndEnds) {
  const std::string script = kStart + Plot({{3, 3, 3}, {10, 20, 3}, {40, 30, 9}}) + "key z\nkey a\nkey 1\nkey Esc\nkey n\n" +
                             Color(4) + Cell(5, 5);
  const ReplayResult run = RunReplay("drawing_pattern_empty", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(FramePixels(run), std::vector<int>(48 * 32, 0));
  EXPECT_EQ(EditWindowMismatches(run), 0);
}

// The menu reader: [1] creates, [3] answers the exit line and closes, [4] is ignored.
TEST(DrawingPatternFill, MenuKeys) {
  const ReplayResult menu = RunReplay("drawing_pattern_menu", kStart + "key z\nkey a\nkey 4\nidle 3\n");
  const ReplayResult exit = RunReplay("drawing_pattern_menu_exit", kStart + "key z\nkey a\nkey 3\nidle 3\n");
  ASSERT_TRUE(menu.ScriptEnded() && exit.ScriptEnded());
  EXPECT_EQ(menu.TextAt(14, 26, 30), "|        Pattern Fill        |");
  EXPECT_EQ(menu.TextAt(21, 26, 30), "    Press [Space] to exit.    ");
  EXPECT_NE(exit.TextAt(14, 26, 30), menu.TextAt(14, 26, 30)) << "the pop-up is closed";
  EXPECT_EQ(exit.TextAt(1, 39, 10), "Dot Mode: ");
}

}  // namespace

// Scenarios of the Shapes & Things menu and the shape tools: the menu's keys and
// clicks, the circle's radius rule, clipping at the frame edge, rectangles and ellipses.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/drawing_script.h"
#include "scenarios/replay_harness.h"

namespace {

using namespace drawing_script;

std::string Keys(const std::string& key, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += "key " + key + "\n";
  return out;
}

// The menu's title and items on their rows; the blank row 16 and the title do not
// choose, row 17 (from pixel line 127) chooses item 1, lower case acts like upper case,
// and a click outside the pop-up or on row 32 closes it.
TEST(DrawingMenu, ItemsKeysAndClicks) {
  const ReplayResult menu = RunReplay("drawing_menu", kStart + "key z\nidle 3\n");
  ASSERT_TRUE(menu.ScriptEnded()) << menu.output;
  EXPECT_EQ(menu.TextAt(14, 26, 30), "|      SHAPES  & THINGS      |");
  EXPECT_EQ(menu.TextAt(19, 26, 30), " [3] Draw an Elipse           ");
  EXPECT_EQ(menu.TextAt(31, 26, 24), " [E] Add Text Characters");
  EXPECT_EQ(menu.TextAt(32, 26, 17), " [Space] to exit.");

  struct Case {
    const char* name;
    std::string input;
    const char* messageRow1;  // the message line afterwards
    bool menuOpen;
  };
  const Case cases[] = {
      {"blank_row", Click(300, 126), "Dot Mode:", true},
      {"title_row", Click(300, 110), "Dot Mode:", true},
      {"first_item_line", Click(300, 127), "Circle: Indicate center point.", false},
      {"lower_case_b", "key b\n", "Block Erase: Indicate upper left", false},
      {"lower_case_e", "key e\n", "Add Text: Select text color.", false},
      {"exit_row", Click(300, 250), "Dot Mode:", false},
      {"outside", Click(100, 100), "Dot Mode:", false},
      {"esc", "key Esc\n", "Dot Mode:", false},
      {"line_mode", "key 5\n", "Line Mode:", false},
      {"continuous_mode", "key 6\n", "Continous Line Mode:", false},
      {"dot_mode", "key 5\nkey z\nkey 4\n", "Dot Mode:", false},
  };
  for (const Case& c : cases) {
    const ReplayResult run = RunReplay(std::string("drawing_menu_") + c.name, kStart + "key z\n" + c.input + "idle 3\n");
    ASSERT_TRUE(run.ScriptEnded()) << c.name << run.output;
    const std::string expected = c.messageRow1;
    EXPECT_EQ(run.TextAt(1, 39, static_cast<int>(expected.size())), expected) << c.name;
    EXPECT_EQ(run.TextAt(14, 26, 8) == "|      S", c.menuOpen) << c.name;
  }
}

// Choosing line mode again drops a half-drawn line's first end.
TEST(DrawingMenu, LineModeChoiceDropsAHalfDrawnLine) {
  const std::string script = kStart + "key z\nkey 5\n" + Cell(1, 1) + "key z\nkey 5\n" + Cell(5, 1) + Cell(5, 5);
  const ReplayResult run = RunReplay("drawing_menu_line_reset", script);
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_EQ(run.PreviewPixel(3, 1), 0) << "no line from the dropped first end";
  for (int y = 1; y <= 5; ++y) EXPECT_EQ(run.PreviewPixel(5, y), 8) << y;
}

// The radius rule: a radius point straight below the centre at distance 3 gives r = 4
// and a vertical radius of 4 x 187/256 = 2.9, so 3; a radius point on the centre draws
// the centre alone.
TEST(DrawingShapes, CircleRadiusRule) {
  const ReplayResult run = RunReplay("drawing_circle_radius", kStart + "key z\nkey 1\n" + Cell(20, 16) + Cell(20, 19));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  for (const auto& [x, y] : {std::pair{16, 16}, {24, 16}, {20, 13}, {20, 19}}) {
    EXPECT_EQ(run.PreviewPixel(x, y), 8) << x << "," << y;
  }
  EXPECT_EQ(run.PreviewPixel(25, 16), 0);
  EXPECT_EQ(run.PreviewPixel(20, 12), 0);
  EXPECT_EQ(run.PreviewPixel(20, 16), 0) << "an outline, not a disc";
  EXPECT_EQ(EditWindowMismatches(run), 0);
  EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ");

  const ReplayResult dot = RunReplay("drawing_circle_dot", kStart + "key z\nkey 1\n" + Cell(7, 9) + Cell(7, 9));
  ASSERT_TRUE(dot.ScriptEnded()) << dot.output;
  int lit = 0;
  for (int v : FramePixels(dot)) lit += v != 0;
  EXPECT_EQ(lit, 1);
  EXPECT_EQ(dot.PreviewPixel(7, 9), 8);
}

// A big circle at the corner of a small frame, and an ellipse reaching past every edge,
// change nothing outside the frame and its edit-window cells. The runs end with the
// cursor on the same pixel, with and without the shape (Esc at the last pick).
TEST(DrawingShapes, ShapesAtTheFrameEdgeDoNotSpill) {
  struct Case {
    const char* name;
    std::string picks;  // every pick but the last, which is the cursor after `lastMove`
    std::string lastMove;
  };
  const Case cases[] = {
      {"circle", "key z\nkey 1\n" + Cell(2, 2), Keys("Right", 10)},
      {"ellipse", "key z\nkey 3\n" + Cell(8, 5) + Cell(1, 5), Keys("Down", 9)},
  };
  for (const Case& c : cases) {
    const std::string base = kStart + Resize(12, 10) + Color(14) + c.picks + c.lastMove;
    const ReplayResult drawn = RunReplay(std::string("drawing_spill_") + c.name, base + "key Enter\nidle 3\n");
    const ReplayResult none = RunReplay(std::string("drawing_spill_none_") + c.name, base + "key Esc\nidle 3\n");
    ASSERT_TRUE(drawn.ScriptEnded() && none.ScriptEnded()) << drawn.output << none.output;
    int lit = 0;
    for (int v : FramePixels(drawn, 12, 10)) lit += v == 14;
    EXPECT_GT(lit, 4) << c.name;
    EXPECT_EQ(FramePixels(none, 12, 10), std::vector<int>(120, 0)) << c.name << ": Esc draws nothing";
    EXPECT_EQ(DifferencesOutsideFrame(drawn, none, 12, 10), 0) << c.name;
    EXPECT_EQ(EditWindowMismatches(drawn, 12, 10), 0) << c.name;
  }
}

// The corners may be picked in any order: the same four sides are drawn. Corners on one
// row give a horizontal line, equal corners one pixel.
TEST(DrawingShapes, RectangleCornersInAnyOrder) {
  const ReplayResult inOrder = RunReplay("drawing_rect_order", kStart + "key z\nkey 2\n" + Cell(3, 4) + Cell(20, 15));
  const ReplayResult swapped = RunReplay("drawing_rect_swapped", kStart + "key z\nkey 2\n" + Cell(20, 15) + Cell(3, 4));
  const ReplayResult flat = RunReplay("drawing_rect_flat", kStart + "key z\nkey 2\n" + Cell(5, 6) + Cell(9, 6));
  ASSERT_TRUE(inOrder.ScriptEnded() && swapped.ScriptEnded() && flat.ScriptEnded());
  EXPECT_EQ(FramePixels(inOrder), FramePixels(swapped));
  int lit = 0;
  for (int v : FramePixels(inOrder)) lit += v != 0;
  EXPECT_EQ(lit, 2 * 18 + 2 * 10);
  EXPECT_EQ(inOrder.PreviewPixel(3, 4), 8);
  EXPECT_EQ(inOrder.PreviewPixel(20, 15), 8);
  EXPECT_EQ(inOrder.PreviewPixel(10, 10), 0);
  lit = 0;
  for (int v : FramePixels(flat)) lit += v != 0;
  EXPECT_EQ(lit, 5);
}

// Esc at the second or third pick of the ellipse leaves the frame as it was; radii 0
// give one pixel; a Y radius of 0 gives the horizontal line through the centre.
TEST(DrawingShapes, EllipseCancelsAndFlattens) {
  for (int at : {2, 3}) {
    std::string script = kStart + "key z\nkey 3\n" + Cell(10, 10);
    if (at == 3) script += Cell(14, 10);
    script += "key Esc\nidle 3\n";
    const ReplayResult run = RunReplay("drawing_ellipse_esc_" + std::to_string(at), script);
    ASSERT_TRUE(run.ScriptEnded()) << run.output;
    EXPECT_EQ(FramePixels(run), std::vector<int>(48 * 32, 0)) << at;
    EXPECT_EQ(run.TextAt(1, 39, 10), "Dot Mode: ") << at;
  }
  const ReplayResult dot = RunReplay("drawing_ellipse_dot", kStart + "key z\nkey 3\n" + Cell(10, 10) + Cell(10, 3) + Cell(2, 10));
  const ReplayResult line = RunReplay("drawing_ellipse_line", kStart + "key z\nkey 3\n" + Cell(10, 10) + Cell(14, 3) + Cell(2, 10));
  ASSERT_TRUE(dot.ScriptEnded() && line.ScriptEnded());
  std::vector<int> one(48 * 32, 0);
  one[9 * 48 + 9] = 8;
  EXPECT_EQ(FramePixels(dot), one);
  std::vector<int> flat(48 * 32, 0);
  for (int x = 6; x <= 14; ++x) flat[9 * 48 + static_cast<size_t>(x - 1)] = 8;
  EXPECT_EQ(FramePixels(line), flat);
}

}  // namespace

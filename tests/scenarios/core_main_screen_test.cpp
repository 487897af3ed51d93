// The main screen as start-up leaves it: frames, colour bar, grid, texts, marker.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/ega/font.h"
#include "scenarios/replay_harness.h"

namespace {

// True when the 8x8 block at (x0,y0) shows the glyph of character c in colour 15 on 0.
bool ShowsGlyph(const ReplayResult& run, int x0, int y0, unsigned char c) {
  const uint8_t* rows = Font8x8Glyph(c);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const int expected = (rows[y] & (0x80 >> x)) != 0 ? 15 : 0;
      if (run.Pixel(x0 + x, y0 + y) != expected) return false;
    }
  }
  return true;
}

// One start-up serves every check of the screen it leaves. ctest runs each test in a
// process of its own, at the same time as the others, so each has its own folder.
class MainScreen : public ::testing::Test {
 protected:
  static const ReplayResult& Run() {
    static const ReplayResult run = RunReplay(
        std::string("main_screen_") + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
        "idle 3\n");
    return run;
  }
};

// The first pass prints the mode's name, since the shown mode starts as 1.
TEST_F(MainScreen, FirstPassShowsDotModeAndMarkerOverColour8) {
  ASSERT_TRUE(Run().ScriptEnded()) << Run().output;
  EXPECT_EQ(Run().TextAt(1, 39, 10), "Dot Mode: ");
  EXPECT_TRUE(ShowsGlyph(Run(), 505, 148, 25));
  EXPECT_FALSE(ShowsGlyph(Run(), 369, 148, 25));
}

TEST_F(MainScreen, FramesAndGridLinesAreColour15) {
  struct Line { int x1, y1, x2, y2; };
  const Line lines[] = {
      {0, 0, 289, 0}, {289, 0, 289, 193}, {0, 193, 289, 193}, {0, 0, 0, 193},  // edit window
      {300, 156, 353, 156}, {300, 156, 300, 193}, {353, 156, 353, 193}, {300, 193, 353, 193},
      {364, 156, 636, 156}, {364, 193, 636, 193}, {364, 156, 364, 193}, {636, 156, 636, 193},
      {0, 201, 636, 201}, {0, 349, 636, 349}, {0, 238, 636, 238}, {53, 201, 53, 349},
      {636, 201, 636, 349}};
  for (const Line& line : lines) {
    for (int y = line.y1; y <= line.y2; ++y) {
      for (int x = line.x1; x <= line.x2; ++x) ASSERT_EQ(Run().Pixel(x, y), 15) << x << "," << y;
    }
  }
  // Inside the frames nothing is drawn at start-up.
  EXPECT_EQ(Run().Pixel(144, 96), 0);
  EXPECT_EQ(Run().PreviewPixel(24, 16), 0);
  EXPECT_EQ(Run().Pixel(637, 300), 0);  // the grid ends at x = 636
  EXPECT_EQ(Run().Pixel(100, 200), 0);
}

TEST_F(MainScreen, ColourCellsHoldTheirColours) {
  for (int c = 0; c <= 15; ++c) {
    EXPECT_EQ(Run().Pixel(365 + 17 * c, 157), c) << c;
    EXPECT_EQ(Run().Pixel(380 + 17 * c, 192), c) << c;
    EXPECT_EQ(Run().Pixel(381 + 17 * c, 175), 15) << "line right of cell " << c;
  }
}

TEST_F(MainScreen, CommandListStatusLineAndCoordinates) {
  const char* rows[] = {
      "[A] Animate Frames    [N] New Palette",     "[B] Frame Boundaries  [O] Overlay Frames",
      "[C] Clear Active Page [P] Put Frame",       "[D] Duplicate Frame   [Q] Quit To Dos",
      "[E] Erase Frame       [R] Rotate Image",    "[F] Fill Area         [S] Save Frame(s)",
      "[G] Get Frame         [V] Vertical Flip",   "[H] Horizontal Flip   [W] Wipe All Pages",
      "[L] Load Frame(s)     [X] Exchange Frames", "[M] Move Image        [Z] Shapes & Things",
      "[Tab] Next Page       [Esc] Abort Fuction"};
  for (int k = 0; k < 11; ++k) {
    const std::string expected = rows[k];
    EXPECT_EQ(Run().TextAt(4 + k, 39, static_cast<int>(expected.size())), expected);
  }
  EXPECT_EQ(Run().TextAt(16, 39, 39), "Frame Size = 48 x 32  Current Page = 1 ");
  EXPECT_EQ(Run().TextAt(18, 39, 37), "X = 1       [<]   Color Palette   [>]");
  EXPECT_EQ(Run().TextAt(19, 39, 6), "Y = 1 ");
}

// Editing starts with the EGA's power-on palette.
TEST_F(MainScreen, DefaultPaletteIsInForce) {
  const int expected[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int a = 0; a < 16; ++a) EXPECT_EQ(Run().Palette(a), expected[a]) << a;
}

TEST(MainScreenWithoutMouse, LooksTheSame) {
  const ReplayResult withMouse = RunReplay("main_screen_mouse", "idle 3\n");
  const ReplayResult without = RunReplay("main_screen_nomouse", "idle 3\n", {"--no-mouse"});
  ASSERT_EQ(without.dump.size(), withMouse.dump.size());
  EXPECT_EQ(CountDifferences(withMouse, without), 0);
}

}  // namespace

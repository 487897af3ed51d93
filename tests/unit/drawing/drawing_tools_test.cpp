// Unit tests of the drawing tools' own rules: the circle's radius, the pattern tile
// read from the editor's cells, and the corner marks restoring what they cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/block_corners.h"
#include "drawing/fill_area.h"
#include "drawing/pattern_editor.h"
#include "drawing/shapes.h"
#include "drawing/shapes_menu.h"
#include "unit/editor_fixture.h"

namespace {

// The radius point's horizontal distance is the radius, unless the vertical one is
// larger: then 4/3 of it, rounded.
TEST(DrawingCircle, RadiusRule) {
  struct Case {
    int dx, dy, r;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{5, 0, 5}, Case{-5, 3, 5}, Case{0, 3, 4}, Case{0, -1, 1}, Case{1, 2, 3},
                        Case{4, 4, 4}, Case{2, 31, 41}}) {
    EXPECT_EQ(CircleRadius(c.dx, c.dy), c.r) << c.dx << "," << c.dy;
  }
}

class PatternTileTest : public EditorTest {
 protected:
  // Paints cell (c, r) of the edit window in colour k.
  static void PaintCell(int c, int r, int k) { ScreenFillRect(6 * c - 5, 6 * r - 5, 6 * c, 6 * r, k); }
  static std::vector<int> Bytes(const std::string& tile) {
    std::vector<int> bytes;
    for (char b : tile) bytes.push_back(static_cast<unsigned char>(b));
    return bytes;
  }
};

// Four plane bytes per row, colour bit 0 first, the leftmost pixel in bit 7.
TEST_F(PatternTileTest, PlaneBytesOfTheCells) {
  EXPECT_EQ(Bytes(BuildPatternTile()), std::vector<int>(32, 0)) << "an empty square";

  PaintCell(1, 1, 15);
  std::vector<int> expected(32, 0);
  expected[0] = expected[1] = expected[2] = expected[3] = 128;
  EXPECT_EQ(Bytes(BuildPatternTile()), expected) << "one colour-15 pixel at the upper left";

  for (int c = 1; c <= 8; ++c) PaintCell(c, 3, 9);
  PaintCell(1, 8, 2);
  PaintCell(8, 8, 1);
  expected[8] = 255, expected[11] = 255;  // row 3 all colour 9
  expected[28] = 1, expected[29] = 128;   // row 8: colour 2 at the left, 1 at the right
  EXPECT_EQ(Bytes(BuildPatternTile()), expected);
}

class CornerMarksTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Something under every mark, and a recognisable bottom line.
    for (int y = 0; y < kScreenHeightPx; ++y) {
      for (int x = 0; x < 320; ++x) ScreenSetPixel(x, y, (x * 7 + y * 3) % 16);
    }
    before_.assign(ScreenPixels(), ScreenPixels() + kScreenWidthPx * kScreenHeightPx);
  }
  bool ScreenAsBefore() const {
    return std::equal(before_.begin(), before_.end(), ScreenPixels());
  }
  std::vector<uint8_t> before_;
};

// The three other corners of a 10x5 block show colour 15 and come back exactly; the
// cursor's own cell is not marked.
TEST_F(CornerMarksTest, MarksShowSolidAndRestore) {
  CursorX = 3, CursorY = 4;
  ShowBlockCorners(9, 4);
  EXPECT_TRUE(CellIs(12, 8, 15));
  EXPECT_TRUE(CellIs(12, 4, 15));
  EXPECT_TRUE(CellIs(3, 8, 15));
  EXPECT_FALSE(CellIs(3, 4, 15));
  HideBlockCorners(9, 4);
  EXPECT_TRUE(ScreenAsBefore());
}

// A one-row block marks one cell twice, and one on the cursor's own cell; a block
// reaching below the screen leaves its lower marks out. Each time the screen comes back.
TEST_F(CornerMarksTest, SharedCellsAndMarksBelowTheScreen) {
  struct Case {
    int x, y, w, h;
  };
  for (const Case& c : {Case{5, 5, 6, 0}, Case{5, 5, 0, 6}, Case{1, 32, 47, 27}, Case{48, 32, 47, 31}, Case{2, 30, 3, 28}}) {
    CursorX = c.x, CursorY = c.y;
    ShowBlockCorners(static_cast<int16_t>(c.w), static_cast<int16_t>(c.h));
    HideBlockCorners(static_cast<int16_t>(c.w), static_cast<int16_t>(c.h));
    EXPECT_TRUE(ScreenAsBefore()) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
}

// Every way through every tool, finished or backed out of, leaves the mouse pointer
// shown as the main loop had it (the window hides the pointer otherwise for good), and
// reads exactly the keys it was given.
using ToolPointerTest = EditorTest;

TEST_F(ToolPointerTest, EveryPathLeavesThePointerShown) {
  const std::string E = kKeyEnter, X = kKeyEsc, R = kKeyRight, D = kKeyDown;
  struct Case {
    const char* what;
    std::vector<std::string> keys;  // after [Z], or for Fill Area
    bool fillArea = false;
  };
  const Case cases[] = {
      {"circle", {"1", E, R, E}}, {"circle Esc", {"1", E, X}}, {"rectangle", {"2", E, R, E}},
      {"ellipse", {"3", E, R, E, D, E}}, {"ellipse Esc", {"3", E, R, E, X}}, {"line mode", {"5"}},
      {"inverse image", {"7"}}, {"inverse colours", {"8", "y"}}, {"inverse colours No", {"8", "n"}},
      {"pattern fill", {"a", "1", E, X, "n", E, E}}, {"pattern fill Esc", {"a", "1", X, "n", E, X}},
      {"pattern menu exit", {"a", "3"}}, {"block erase again", {"b", E, E, E, R, E}}, {"block erase Esc", {"b", X}},
      {"cut and stamp", {"c", E, R, E, E, X}}, {"cut one pixel", {"c", E, E}}, {"cut Esc", {"c", E, X}},
      {"copy, page, stamp", {"d", E, R, D, E, kKeyTab, E, X}}, {"add text", {"e", E, "A", "B", E, E, X}},
      {"add text empty", {"e", E, E}}, {"add text Esc", {"e", X}}, {"menu Esc", {X}},
      {"fill", {E, E, E}, true}, {"fill Esc", {E, X}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(MouseDriverPointerVisible());
    for (const std::string& key : c.keys) KeyboardPush(key);
    if (c.fillArea) {
      FillArea();
    } else {
      ShapesMenu();
    }
    EXPECT_TRUE(MouseDriverPointerVisible());
    EXPECT_FALSE(KeyboardHasKey());
    ShowMouse();  // the next case starts shown even after a failure
    KeyboardReset();
  }
}

}  // namespace

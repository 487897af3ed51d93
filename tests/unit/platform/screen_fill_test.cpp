// The run rule shared by the boundary fill and the tile fill.
#include <gtest/gtest.h>

#include <array>

#include "platform/ega/fill.h"
#include "platform/ega/screen.h"
#include "unit/platform/dirty_union.h"

namespace {

// A 16x16 area like a blank 16x16 active frame in the preview box; frame pixel (x,y)
// is screen pixel (302+x, 158+y).
constexpr ScreenRect kArea{303, 159, 318, 174};
constexpr int kStop = 4;

int FramePixel(int x, int y) { return ScreenGetPixel(302 + x, 158 + y); }
void FrameLine(int x1, int y1, int x2, int y2, int color) { ScreenLine(302 + x1, 158 + y1, 302 + x2, 158 + y2, color); }

class Fill : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenReset();
    // A lit margin round the area shows any paint that leaks out of it.
    ScreenFillRect(kArea.x1 - 2, kArea.y1 - 2, kArea.x2 + 2, kArea.y2 + 2, 7);
    ScreenFillRect(kArea.x1, kArea.y1, kArea.x2, kArea.y2, 0);
  }

  static int CountInArea(int color) {
    int n = 0;
    for (int y = 1; y <= 16; ++y) {
      for (int x = 1; x <= 16; ++x) n += FramePixel(x, y) == color;
    }
    return n;
  }

  static void ExpectMarginUntouched() {
    for (int y = kArea.y1 - 2; y <= kArea.y2 + 2; ++y) {
      for (int x = kArea.x1 - 2; x <= kArea.x2 + 2; ++x) {
        if (kArea.Contains(x, y)) continue;
        ASSERT_EQ(ScreenGetPixel(x, y), 7) << x << "," << y;
      }
    }
  }
};

// A row of the fill colour across the whole area is a run already at its target: the
// fill does not go on past it. A column of it splits no run, so the fill flows round.
TEST_F(Fill, LineOfFillColourStopsOnlyWhenHorizontal) {
  FrameLine(1, 8, 16, 8, 1);
  ScreenBoundaryFill(302 + 5, 158 + 5, 1, kStop, kArea);
  for (int y = 1; y <= 16; ++y) EXPECT_EQ(FramePixel(3, y), y <= 8 ? 1 : 0) << y;
  ExpectMarginUntouched();

  SetUp();
  FrameLine(8, 1, 8, 16, 1);
  ScreenBoundaryFill(302 + 5, 158 + 5, 1, kStop, kArea);
  EXPECT_EQ(CountInArea(1), 256);
  ExpectMarginUntouched();
}

// Quadrants: top-left and bottom-right blank, the other two of the stop colour. They
// touch only at a corner, so a fill in one leaves the other alone.
TEST_F(Fill, AreasJoinedDiagonallyStayApart) {
  ScreenFillRect(302 + 9, 158 + 1, 302 + 16, 158 + 8, kStop);
  ScreenFillRect(302 + 1, 158 + 9, 302 + 8, 158 + 16, kStop);
  ScreenBoundaryFill(302 + 2, 158 + 2, 3, kStop, kArea);
  EXPECT_EQ(FramePixel(8, 8), 3);
  EXPECT_EQ(FramePixel(9, 9), 0);
  EXPECT_EQ(CountInArea(3), 64);
}

TEST_F(Fill, StartOnStopColourOrOutsideRegionChangesNothing) {
  FrameLine(1, 8, 16, 8, kStop);
  ScreenBoundaryFill(302 + 5, 158 + 8, 1, kStop, kArea);
  ScreenBoundaryFill(kArea.x1 - 1, kArea.y1, 1, kStop, kArea);
  EXPECT_EQ(CountInArea(1), 0);
  ExpectMarginUntouched();
}

// The fill colour may be the stop colour: the whole bounded area takes it.
TEST_F(Fill, FillColourEqualToStopColourPaintsTheArea) {
  ScreenLine(302 + 3, 158 + 3, 302 + 12, 158 + 3, kStop);
  ScreenLine(302 + 12, 158 + 3, 302 + 12, 158 + 12, kStop);
  ScreenLine(302 + 12, 158 + 12, 302 + 3, 158 + 12, kStop);
  ScreenLine(302 + 3, 158 + 12, 302 + 3, 158 + 3, kStop);
  ScreenBoundaryFill(302 + 7, 158 + 7, kStop, kStop, kArea);
  EXPECT_EQ(CountInArea(kStop), 100);
  EXPECT_EQ(FramePixel(2, 2), 0);
  EXPECT_EQ(FramePixel(13, 7), 0);
}

TEST_F(Fill, AreaAlreadyInFillColourIsLeftAsItIs) {
  ScreenFillRect(kArea.x1, kArea.y1, kArea.x2, kArea.y2, 1);
  (void)TakeDirtyUnion();
  ScreenBoundaryFill(302 + 5, 158 + 5, 1, kStop, kArea);
  EXPECT_EQ(CountInArea(1), 256);
  const ScreenRect dirty = TakeDirtyUnion();
  EXPECT_EQ(dirty.y1, dirty.y2);  // only the start run was painted over
}

// Leftmost pixel of every tile row colour 15: the tile lands on the screen grid, so the
// lit columns are the screen's multiples of 8, frame columns 2 and 10.
TEST_F(Fill, TileIsLaidOnTheScreenGrid) {
  std::array<uint8_t, 32> tile{};
  for (size_t i = 0; i < tile.size(); ++i) tile[i] = 0x80;
  ScreenTileFill(302 + 5, 158 + 5, tile, kStop, kArea);
  for (int x = 1; x <= 16; ++x) {
    const int expected = (x == 2 || x == 10) ? 15 : 0;
    for (int y = 1; y <= 16; ++y) ASSERT_EQ(FramePixel(x, y), expected) << x << "," << y;
  }
  ExpectMarginUntouched();
}

// Runs on a tile row of colour 0 are gone on from even though they are already at their
// target, so the fill crosses blank rows to reach the lit ones; the record of visited
// runs is what ends it. An empty tile over the whole screen ends too.
TEST_F(Fill, BlankTileRowsAreCrossedAndTheFillEnds) {
  std::array<uint8_t, 32> tile{};
  tile[0] = tile[1] = tile[2] = tile[3] = 0xFF;  // tile row 0 all colour 15
  ScreenTileFill(302 + 5, 158 + 5, tile, kStop, kArea);
  for (int y = 1; y <= 16; ++y) {
    const int expected = (158 + y) % 8 == 0 ? 15 : 0;
    ASSERT_EQ(FramePixel(7, y), expected) << y;
  }
  EXPECT_EQ(CountInArea(15), 32);

  ScreenClear();
  ScreenTileFill(320, 175, std::array<uint8_t, 32>{}, kStop, kWholeScreen);
  EXPECT_EQ(ScreenGetPixel(0, 0), 0);
}

// Without that exception a boundary fill in colour 0 over a blank area stops at once.
TEST_F(Fill, BoundaryFillInColourZeroDoesNotCrossBlankRuns) {
  ScreenSetPixel(302 + 5, 158 + 1, 9);
  ScreenBoundaryFill(302 + 5, 158 + 10, 0, kStop, kArea);
  EXPECT_EQ(FramePixel(5, 1), 9);
}

}  // namespace

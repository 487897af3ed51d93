// Pixels, lines, the palette, the dirty rectangle, and the circle and ellipse outlines.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ega/screen.h"
#include "platform/ega/shapes.h"
#include "unit/platform/dirty_union.h"

namespace {

// Draws through the screen and shape calls, then reads single pixels back or counts the lit ones
// in a rectangle. The screen, its palette and the pending dirty area outlast a test, so SetUp
// resets them, and a test that draws again clears first. Shape tests compare the count over the
// whole screen with the count in the area allowed, which catches a stray pixel anywhere.
class Screen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dirty area is emptied after the reset, so that a test's first TakeDirtyUnion reports its
    // own writes alone.
    ScreenReset();
    (void)TakeDirtyUnion();
  }

  // Both corners are included. The rectangle must lie on the screen: a pixel off it reads -1,
  // which is not 0 and would count as lit.
  static int CountLit(ScreenRect r) {
    int n = 0;
    for (int y = r.y1; y <= r.y2; ++y) {
      for (int x = r.x1; x <= r.x2; ++x) n += ScreenGetPixel(x, y) != 0;
    }
    return n;
  }
};

TEST_F(Screen, PixelsOffTheScreenReadMinusOneAndAreNotWritten) {
  EXPECT_EQ(ScreenGetPixel(-1, 0), -1);
  EXPECT_EQ(ScreenGetPixel(640, 0), -1);
  EXPECT_EQ(ScreenGetPixel(0, 350), -1);
  ScreenSetPixel(640, 5, 15);
  ScreenSetPixel(-1, 5, 15);
  EXPECT_TRUE(TakeDirtyUnion().IsEmpty());
  // With a row length of 640, an unchecked write to (640, 5) would wrap round to (0, 6).
  EXPECT_EQ(ScreenGetPixel(0, 6), 0);
  ScreenSetPixel(639, 349, 0x1B);  // only the four plane bits are kept
  EXPECT_EQ(ScreenGetPixel(639, 349), 0x0B);
}

TEST_F(Screen, LineIncludesBothEndsAndIsClippedToTheScreen) {
  ScreenLine(10, 10, 13, 12, 5);
  EXPECT_EQ(ScreenGetPixel(10, 10), 5);
  EXPECT_EQ(ScreenGetPixel(13, 12), 5);
  // The line spans 3 columns and 2 rows, so it has one pixel in each of columns 10 to 13.
  EXPECT_EQ(CountLit({0, 0, 639, 349}), 4);

  ScreenClear();
  ScreenLine(-10, -10, 3, 3, 2);
  ScreenLine(630, 100, 2000000000, 100, 2);
  ScreenLine(-100000, 200, 2, 200, 2);
  // The ends are 4,000,000,000 rows apart, more than a 32-bit int holds, so clipping must not
  // overflow on the difference.
  ScreenLine(-2000000000, -2000000000, -5, 2000000000, 2);  // wholly off screen
  EXPECT_EQ(ScreenGetPixel(0, 0), 2);
  EXPECT_EQ(ScreenGetPixel(639, 100), 2);
  // The visible parts are 0..3 on the diagonal, 630..639 on row 100 and 0..2 on row 200, with no
  // pixel shared.
  EXPECT_EQ(CountLit({0, 0, 639, 349}), 4 + 10 + 3);
}

TEST_F(Screen, DirtyRectangleGrowsWithWritesAndPaletteMarksAll) {
  ScreenSetPixel(20, 30, 1);
  ScreenFillRect(50, 40, 45, 35, 2);  // corners in either order
  ScreenRect d = TakeDirtyUnion();
  EXPECT_EQ(d.x1, 20);
  EXPECT_EQ(d.y1, 30);
  EXPECT_EQ(d.x2, 50);
  EXPECT_EQ(d.y2, 40);
  EXPECT_TRUE(TakeDirtyUnion().IsEmpty());
  // A new palette entry changes how pixels already drawn look, so the whole screen counts as
  // changed though no pixel was written.
  ScreenSetPaletteEntry(3, 20);
  d = TakeDirtyUnion();
  EXPECT_EQ(d.x1, 0);
  EXPECT_EQ(d.y2, 349);
  EXPECT_EQ(d.x2, 639);
}

TEST_F(Screen, PaletteStartsAtTheEgaDefaultAndMapsToRgb) {
  const int defaults[kPaletteSize] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int a = 0; a < kPaletteSize; ++a) EXPECT_EQ(ScreenPaletteEntry(a), defaults[a]);
  ScreenSetPaletteEntry(6, 9);
  EXPECT_EQ(ScreenPaletteEntry(6), 9);
  ScreenReset();
  EXPECT_EQ(ScreenPaletteEntry(6), 20);

  // Bits 0 to 2 add 0xAA to blue, green and red, bits 3 to 5 add 0x55 to the same three. So 57 =
  // 56 + 1 is 0x55 everywhere plus 0xAA in blue: 0x5555FF.
  EXPECT_EQ(EgaColorRgb(0), 0x000000u);
  EXPECT_EQ(EgaColorRgb(1), 0x0000AAu);
  EXPECT_EQ(EgaColorRgb(20), 0xAA5500u);  // brown: strong red, weak green
  EXPECT_EQ(EgaColorRgb(7), 0xAAAAAAu);
  EXPECT_EQ(EgaColorRgb(56), 0x555555u);
  EXPECT_EQ(EgaColorRgb(57), 0x5555FFu);
  EXPECT_EQ(EgaColorRgb(63), 0xFFFFFFu);
}

// Flat ones too: an outline one or two pixels high still reaches its full width.
TEST_F(Screen, EllipsePassesThroughItsFourExtremePoints) {
  for (const auto& [rx, ry] : {std::pair{7, 4}, {31, 1}, {40, 2}, {2, 20}}) {
    ScreenClear();
    ScreenEllipse(100, 100, rx, ry, 9, kWholeScreen);
    for (const auto& [x, y] : {std::pair{100 - rx, 100}, {100 + rx, 100}, {100, 100 - ry}, {100, 100 + ry}}) {
      EXPECT_EQ(ScreenGetPixel(x, y), 9) << rx << "x" << ry << " at " << x << "," << y;
    }
    const ScreenRect box{100 - rx, 100 - ry, 100 + rx, 100 + ry};
    // Equal counts mean that nothing was lit outside the box.
    EXPECT_EQ(CountLit(kWholeScreen), CountLit(box)) << rx << "x" << ry;
    EXPECT_EQ(ScreenGetPixel(100, 100), 0);
  }
  ScreenClear();
  ScreenEllipse(100, 100, 7, 4, 9, kWholeScreen);
  // A closed outline: every pixel has at least two lit neighbours.
  for (int y = 96; y <= 104; ++y) {
    for (int x = 93; x <= 107; ++x) {
      if (ScreenGetPixel(x, y) == 0) continue;
      // The 3 x 3 square includes the pixel itself, which the - 1 takes off again.
      const int around = CountLit({x - 1, y - 1, x + 1, y + 1}) - 1;
      EXPECT_GE(around, 2) << x << "," << y;
    }
  }
}

TEST_F(Screen, FlatEllipsesAreLinesAndAZeroEllipseIsOnePixel) {
  ScreenEllipse(50, 50, 0, 0, 3, kWholeScreen);
  EXPECT_EQ(CountLit(kWholeScreen), 1);
  EXPECT_EQ(ScreenGetPixel(50, 50), 3);

  ScreenClear();
  ScreenEllipse(50, 50, 4, 0, 3, kWholeScreen);
  // Columns 46 to 54 make 9 pixels; the same count over the whole screen shows that the line has
  // no other pixel.
  EXPECT_EQ(CountLit({46, 50, 54, 50}), 9);
  EXPECT_EQ(CountLit(kWholeScreen), 9);

  ScreenClear();
  ScreenEllipse(50, 50, 0, 5, 3, kWholeScreen);
  EXPECT_EQ(CountLit({50, 45, 50, 55}), 11);
  EXPECT_EQ(CountLit(kWholeScreen), 11);
}

// r = 4 with the 640x350 aspect 187/256 gives a vertical radius of 2.92, drawn as 3.
TEST_F(Screen, CircleVerticalRadiusIsScaledByTheAspect) {
  ScreenCircle(200, 200, 4, 187.0 / 256.0, 12, kWholeScreen);
  EXPECT_EQ(ScreenGetPixel(200, 197), 12);
  EXPECT_EQ(ScreenGetPixel(200, 203), 12);
  EXPECT_EQ(ScreenGetPixel(196, 200), 12);
  // Together with the next check this keeps the circle within rows 197 to 203, three either side
  // of the centre.
  EXPECT_EQ(CountLit({0, 0, 639, 196}), 0);
  EXPECT_EQ(CountLit({0, 204, 639, 349}), 0);

  ScreenClear();
  ScreenCircle(200, 200, 0, 187.0 / 256.0, 12, kWholeScreen);
  EXPECT_EQ(CountLit(kWholeScreen), 1);
}

// Outlines centred on or beyond a corner of the clip rectangle, larger than it, and
// crossing the screen's edge.
TEST_F(Screen, ShapesNeverDrawOutsideTheirClip) {
  const ScreenRect clip{303, 159, 350, 190};
  struct Case {
    int cx, cy, rx, ry;
    bool circle;
  };
  // Circles take their radius from rx and ignore ry. The last ellipse is a line from 266 to 386,
  // cut to the 48 columns of the clip.
  const Case cases[] = {{303, 159, 10, 0, true},  {350, 190, 30, 0, true}, {326, 175, 100, 0, true},
                        {303, 190, 12, 7, false}, {360, 150, 20, 20, false}, {326, 175, 5, 40, false},
                        {326, 175, 60, 0, false}};
  for (const Case& c : cases) {
    ScreenClear();
    if (c.circle) {
      ScreenCircle(c.cx, c.cy, c.rx, 187.0 / 256.0, 15, clip);
    } else {
      ScreenEllipse(c.cx, c.cy, c.rx, c.ry, 15, clip);
    }
    // This holds too when nothing is lit, as for the circle of radius 100, whose outline runs
    // wholly round the clip.
    EXPECT_EQ(CountLit(kWholeScreen), CountLit(clip)) << c.cx << "," << c.cy << " r " << c.rx;
  }
  ScreenClear();
  ScreenCircle(0, 0, 40, 1.0, 15, kWholeScreen);
  // The clip itself reaches beyond the screen here, so the screen's own edges must still limit the
  // drawing.
  ScreenEllipse(639, 349, 30000, 40000, 15, {-100, -100, 1000, 1000});
  EXPECT_EQ(ScreenGetPixel(40, 0), 15);
}

}  // namespace

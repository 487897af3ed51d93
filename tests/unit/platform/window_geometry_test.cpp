// Where the window shows the 640x350 picture, and which screen pixel a click hits.
#include <gtest/gtest.h>

#include "platform/ega/window_picture.h"

namespace {

TEST(WindowGeometry, PictureKeepsFourByThreeCentredBetweenBars) {
  struct Case {
    int w, h;
    PictureRect expected;
  };
  const Case cases[] = {
      {1280, 960, {0, 0, 1280, 960}},     // the default window: no bars
      {1600, 960, {160, 0, 1280, 960}},   // wider: bars left and right
      {1280, 1200, {0, 120, 1280, 960}},  // taller: bars above and below
      {641, 351, {86, 0, 468, 351}},
      {1, 1, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const PictureRect r = FitPicture(c.w, c.h);
    EXPECT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.expected.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.expected.h) << c.w << "x" << c.h;
  }
}

TEST(WindowGeometry, FirstSizeFitsNinetyPercentOfTheScreenWithItsFrame) {
  struct Case {
    int usableW, usableH, frameW, frameH, w, h;
  };
  const Case cases[] = {
      {1920, 1080, 0, 0, 1280, 960},   // room for more: the largest size
      {1366, 768, 0, 0, 921, 691},     // a laptop without a window manager
      {1366, 741, 2, 24, 856, 642},    // ... under a panel, with a title bar
      {1920, 1080, 2, 40, 1243, 932},  // a tall title bar takes its height
      {800, 600, 0, 0, 720, 540},
      {700, 520, 0, 0, 640, 480},      // never below 640 x 480
      {0, 0, 0, 0, 640, 480},
  };
  for (const Case& c : cases) {
    const PictureRect r = FirstWindowSize(c.usableW, c.usableH, c.frameW, c.frameH);
    EXPECT_EQ(r.w, c.w) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(r.h, c.h) << c.usableW << "x" << c.usableH;
    EXPECT_LE(r.h + c.frameH, std::max(c.usableH * 9 / 10, kSmallestWindowH + c.frameH));
  }
}

TEST(WindowGeometry, ClicksMapToTheScreenGridAndBarsHitNothing) {
  const PictureRect r = FitPicture(1600, 960);  // picture at x 160..1439
  EXPECT_FALSE(WindowToScreen(r, 159, 500).has_value());
  EXPECT_FALSE(WindowToScreen(r, 1440, 500).has_value());
  const auto first = WindowToScreen(r, 160, 0);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->x, 0);
  EXPECT_EQ(first->y, 0);
  const auto last = WindowToScreen(r, 1439, 959);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->x, 639);
  EXPECT_EQ(last->y, 349);
  // Each screen pixel is two window pixels wide here: window x 161 is still pixel 0.
  EXPECT_EQ(WindowToScreen(r, 161, 0)->x, 0);
  EXPECT_EQ(WindowToScreen(r, 162, 0)->x, 1);
  // Pointer movement over a bar stays at the screen's edge.
  EXPECT_EQ(WindowToScreenClamped(r, 5, 2000).x, 0);
  EXPECT_EQ(WindowToScreenClamped(r, 5, 2000).y, 349);
}

// The window pixels repainted for a changed rectangle are exactly those that show it,
// at any scale: no seam is left and no neighbour is painted.
TEST(WindowGeometry, RepaintedSpanCoversExactlyTheChangedPixels) {
  for (int size : {1, 333, 640, 853, 1280, 1999}) {
    for (int source = 0; source < kScreenWidthPx; ++source) {
      const int from = FirstShowing(source, size, kScreenWidthPx);
      const int to = FirstShowing(source + 1, size, kScreenWidthPx);
      for (int offset = from; offset < to; ++offset) {
        ASSERT_EQ(SourceOf(offset, size, kScreenWidthPx), source) << size;
      }
      if (from > 0) {
        ASSERT_LT(SourceOf(from - 1, size, kScreenWidthPx), source) << size;
      }
      if (to < size) {
        ASSERT_GT(SourceOf(to, size, kScreenWidthPx), source) << size;
      }
    }
    EXPECT_EQ(FirstShowing(kScreenWidthPx, size, kScreenWidthPx), size);
  }
}

}  // namespace

// What the screen reports as changed: changes far apart keep rectangles of their own
// (up to four), near ones are joined, and the union still covers everything.
#include <gtest/gtest.h>

#include <vector>

#include "platform/screen.h"

namespace {

class ScreenDirty : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenReset();
    (void)ScreenTakeDirtyRects();
  }
};

bool Covers(const std::vector<ScreenRect>& rects, int x, int y) {
  for (const ScreenRect& r : rects) {
    if (r.Contains(x, y)) return true;
  }
  return false;
}

TEST_F(ScreenDirty, SpritesAtBothEndsStayApartAndALineIsOneRectangle) {
  ScreenFillRect(2, 58, 49, 89, 3);      // a sprite at the left end
  ScreenFillRect(590, 133, 637, 164, 4); // another at the right end
  ScreenLine(8, 168, 631, 168, 15);      // a line across, drawn pixel by pixel
  const std::vector<ScreenRect> rects = ScreenTakeDirtyRects();
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_TRUE(Covers(rects, 2, 58) && Covers(rects, 637, 164) && Covers(rects, 8, 168) && Covers(rects, 631, 168));
  EXPECT_FALSE(Covers(rects, 320, 100));  // nothing between them is to be painted
  EXPECT_FALSE(ScreenIsDirty());
}

TEST_F(ScreenDirty, AFifthChangeJoinsTheNearestAndTheUnionCoversAll) {
  const int xs[] = {0, 150, 300, 450, 600};
  for (int x : xs) ScreenSetPixel(x, 10 + x / 2, 1);
  std::vector<ScreenRect> rects = ScreenTakeDirtyRects();
  ASSERT_EQ(rects.size(), static_cast<size_t>(kDirtyRectCount));
  for (int x : xs) EXPECT_TRUE(Covers(rects, x, 10 + x / 2)) << x;

  for (int x : xs) ScreenSetPixel(x, 10 + x / 2, 2);
  const ScreenRect all = ScreenTakeDirtyRect();
  EXPECT_EQ(all.x1, 0);
  EXPECT_EQ(all.y1, 10);
  EXPECT_EQ(all.x2, 600);
  EXPECT_EQ(all.y2, 310);
  EXPECT_TRUE(ScreenTakeDirtyRects().empty());
}

}  // namespace

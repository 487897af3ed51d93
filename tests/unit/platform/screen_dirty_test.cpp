// What the screen reports as changed: changes far apart keep rectangles of their own
// (up to four), near ones are joined, and the union still covers everything.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"
#include "platform/ega/text.h"
#include "unit/platform/dirty_union.h"

namespace {

class ScreenDirty : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenReset();
    TextSetRows(43);
    (void)ScreenTakeDirtyRects();
    (void)ScreenTakeDrawnRects();
  }
};

bool Covers(const ScreenRects& rects, int x, int y) {
  for (const ScreenRect& r : rects) {
    if (r.Contains(x, y)) return true;
  }
  return false;
}

TEST_F(ScreenDirty, SpritesAtBothEndsStayApartAndALineIsOneRectangle) {
  ScreenFillRect(2, 58, 49, 89, 3);      // a sprite at the left end
  ScreenFillRect(590, 133, 637, 164, 4); // another at the right end
  ScreenLine(8, 168, 631, 168, 15);      // a line across, drawn pixel by pixel
  const ScreenRects rects = ScreenTakeDirtyRects();
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_TRUE(Covers(rects, 2, 58) && Covers(rects, 637, 164) && Covers(rects, 8, 168) && Covers(rects, 631, 168));
  EXPECT_FALSE(Covers(rects, 320, 100));  // nothing between them is to be painted
  EXPECT_FALSE(ScreenIsDirty());
}

TEST_F(ScreenDirty, AFifthChangeJoinsTheNearestAndTheUnionCoversAll) {
  const int xs[] = {0, 150, 300, 450, 600};
  for (int x : xs) ScreenSetPixel(x, 10 + x / 2, 1);
  const ScreenRects rects = ScreenTakeDirtyRects();
  ASSERT_EQ(rects.size(), static_cast<size_t>(kDirtyRectCount));
  for (int x : xs) EXPECT_TRUE(Covers(rects, x, 10 + x / 2)) << x;

  for (int x : xs) ScreenSetPixel(x, 10 + x / 2, 2);
  const ScreenRect all = TakeDirtyUnion();
  EXPECT_EQ(all.x1, 0);
  EXPECT_EQ(all.y1, 10);
  EXPECT_EQ(all.x2, 600);
  EXPECT_EQ(all.y2, 310);
  EXPECT_TRUE(ScreenTakeDirtyRects().empty());
}

// What changes nothing is not drawn: a block put again over itself, a row of it put
// again, a cell printed again. A palette change is for the back-end only, and the
// back-end's take leaves the undo history's record as it was.
TEST_F(ScreenDirty, OnlyWhatChangesIsRecordedAndEachRecordIsTakenApart) {
  ScreenFillRect(100, 50, 115, 57, 6);
  ScreenSetPixel(103, 55, 2);
  std::vector<uint16_t> block(static_cast<size_t>(ImageBlockWords(16, 8)));
  ASSERT_TRUE(ScreenGetBlock(100, 50, 115, 57, block));
  TextLocate(30, 5);
  TextPrint("42");
  (void)ScreenTakeDirtyRects();
  (void)ScreenTakeDrawnRects();

  ASSERT_TRUE(ScreenPutBlock(100, 50, block, PutAction::Copy));
  TextLocate(30, 5);
  TextPrint("42");
  EXPECT_FALSE(ScreenIsDirty());
  EXPECT_TRUE(ScreenTakeDrawnRects().empty());

  ScreenSetPixel(103, 55, 9);  // one row differs from the block
  (void)ScreenTakeDirtyRects();
  ASSERT_TRUE(ScreenPutBlock(100, 50, block, PutAction::Copy));
  const ScreenRect row = TakeDirtyUnion();
  EXPECT_EQ(row.y1, 55);
  EXPECT_EQ(row.y2, 55);
  EXPECT_EQ(row.x1, 100);
  EXPECT_EQ(row.x2, 115);
  const ScreenRects drawn = ScreenTakeDrawnRects();  // not emptied by the back-end's take
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(drawn[0].Contains(103, 55));

  ScreenSetPaletteEntry(3, 40);
  EXPECT_TRUE(ScreenIsDirty());
  EXPECT_TRUE(ScreenTakeDrawnRects().empty());
}

}  // namespace

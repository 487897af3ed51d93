// Sprite sheets and magnification.
#include "convert/sheet.h"
#include "platform/ega/image_block.h"

#include <gtest/gtest.h>

namespace {

BlockPixels Filled(int w, int h, uint8_t colour) {
  return {w, h, std::vector<uint8_t>(static_cast<size_t>(w * h), colour)};
}

TEST(Sheet, ColumnsDefaultToTwelveAndAreCappedAtTheCount) {
  EXPECT_EQ(SheetColumns(84, 0), 12);
  EXPECT_EQ(SheetColumns(3, 0), 3);
  EXPECT_EQ(SheetColumns(3, 5), 3);
  EXPECT_EQ(SheetColumns(84, 7), 7);
}

// Frames go left to right, then top to bottom; cells after the last frame are colour 0.
TEST(Sheet, FramesComeBackOutOfTheirCells) {
  std::vector<BlockPixels> frames;
  for (uint8_t k = 1; k <= 5; ++k) frames.push_back(Filled(3, 2, k));
  frames[4].pixels[1] = 9;
  const BlockPixels sheet = ComposeSheet(frames, 3, 2, 2);
  ASSERT_EQ(sheet.width, 6);
  ASSERT_EQ(sheet.height, 6);
  EXPECT_EQ(sheet.pixels[0], 1);
  EXPECT_EQ(sheet.pixels[3], 2);
  EXPECT_EQ(sheet.pixels[2 * 6 * 1 + 0], 3);  // row 2 of pixels is the second row of cells
  EXPECT_EQ(sheet.pixels[4 * 6 + 4], 0);      // the empty sixth cell
  const std::vector<BlockPixels> back = CutSheet(sheet, 3, 2, 5);
  ASSERT_EQ(back.size(), 5u);
  for (size_t k = 0; k < back.size(); ++k) EXPECT_EQ(back[k].pixels, frames[k].pixels) << k;
}

TEST(Sheet, MagnifyMakesEachPixelABlock) {
  BlockPixels picture{2, 2, {1, 2, 3, 4}};
  const BlockPixels big = Magnify(picture, 2, 3);
  ASSERT_EQ(big.width, 4);
  ASSERT_EQ(big.height, 6);
  const std::vector<uint8_t> row0{1, 1, 2, 2}, row3{3, 3, 4, 4};
  for (int y = 0; y < 6; ++y) {
    const std::vector<uint8_t> row(big.pixels.begin() + y * 4, big.pixels.begin() + y * 4 + 4);
    EXPECT_EQ(row, y < 3 ? row0 : row3) << y;
  }
}

}  // namespace

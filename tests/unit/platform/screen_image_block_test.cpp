// Image blocks: the byte layout, the five put actions, and blocks that do not fit.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"
#include "unit/platform/dirty_union.h"

namespace {

class ImageBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenReset();
    (void)TakeDirtyUnion();
  }
};

// A buffer the way the editor makes one: one word more than the block needs, and a
// sentinel in every word so that stray writes show.
std::vector<uint16_t> BlockBuffer(int w, int h, uint16_t fill = 0xBEEF) {
  return std::vector<uint16_t>(static_cast<size_t>(ImageBlockWords(w, h) + 1), fill);
}

TEST_F(ImageBlock, WordCountMatchesArrayDim) {
  EXPECT_EQ(ImageBlockWords(48, 32), 386);
  EXPECT_EQ(ImageBlockWords(635, 147), 23522);
  EXPECT_EQ(ImageBlockWords(6, 6), 14);
  EXPECT_EQ(ImageBlockWords(8, 8), 18);
  EXPECT_EQ(ImageBlockWords(9, 2), 10);
}

// The single pixel of colour 9 is the bytes 01 00 01 00 80 00 00 80: planes 0 and 3 set.
TEST_F(ImageBlock, OnePixelOfColourNine) {
  ScreenSetPixel(10, 20, 9);
  auto block = BlockBuffer(1, 1);
  ASSERT_TRUE(ScreenGetBlock(10, 20, 10, 20, block));
  EXPECT_EQ(block, (std::vector<uint16_t>{0x0001, 0x0001, 0x0080, 0x8000, 0xBEEF}));
}

// Nine pixels need two bytes per plane strip; the seven bits past the ninth pixel are 0
// even when the screen beyond the block is lit.
TEST_F(ImageBlock, NinePixelRowsTakeTwoBytesPerPlane) {
  ScreenFillRect(100, 50, 120, 51, 0);
  ScreenSetPixel(108, 50, 15);   // ninth pixel of row 0
  ScreenSetPixel(100, 51, 2);    // first pixel of row 1
  ScreenFillRect(109, 50, 120, 51, 15);  // beyond the block
  auto block = BlockBuffer(9, 2);
  ASSERT_TRUE(ScreenGetBlock(100, 50, 108, 51, block));
  const std::vector<uint16_t> expected = {9, 2,
                                          // row 0: each plane 00 80
                                          0x8000, 0x8000, 0x8000, 0x8000,
                                          // row 1: plane 1 is 80 00, the others 00 00
                                          0x0000, 0x0080, 0x0000, 0x0000, 0xBEEF};
  EXPECT_EQ(block, expected);
}

TEST_F(ImageBlock, GetThenPutCopiesTheRectangle) {
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 13; ++x) ScreenSetPixel(200 + x, 100 + y, (x * 3 + y * 5) % 16);
  }
  auto block = BlockBuffer(13, 7);
  // Corners given bottom-right first: the same rectangle.
  ASSERT_TRUE(ScreenGetBlock(212, 106, 200, 100, block));
  (void)TakeDirtyUnion();
  ASSERT_TRUE(ScreenPutBlock(400, 300, block, PutAction::Copy));
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 13; ++x) ASSERT_EQ(ScreenGetPixel(400 + x, 300 + y), (x * 3 + y * 5) % 16) << x << "," << y;
  }
  const ScreenRect dirty = TakeDirtyUnion();
  EXPECT_EQ(dirty.x1, 400);
  EXPECT_EQ(dirty.y1, 300);
  EXPECT_EQ(dirty.x2, 412);
  EXPECT_EQ(dirty.y2, 306);
}

// Screen 12 (1100) under block 10 (1010).
TEST_F(ImageBlock, PutActionsCombineColourNumbers) {
  struct Case {
    PutAction action;
    int expected;
  };
  const Case cases[] = {{PutAction::Copy, 10}, {PutAction::Xor, 6},  {PutAction::Or, 14},
                        {PutAction::And, 8},   {PutAction::InvertedCopy, 5}};
  ScreenSetPixel(0, 0, 10);
  auto block = BlockBuffer(1, 1);
  ASSERT_TRUE(ScreenGetBlock(0, 0, 0, 0, block));
  for (const Case& c : cases) {
    ScreenSetPixel(5, 5, 12);
    ScreenSetPixel(6, 5, 3);  // beside the put: untouched
    ASSERT_TRUE(ScreenPutBlock(5, 5, block, c.action));
    EXPECT_EQ(ScreenGetPixel(5, 5), c.expected) << static_cast<int>(c.action);
    EXPECT_EQ(ScreenGetPixel(6, 5), 3);
  }
}

// Rows of 13 pixels: one whole byte of eight pixels and a last byte of five, whose three
// spare bits are lit as a file may have them. Every pixel gets the action's colour, the
// pixel past the row keeps its own, and a put that changes nothing marks nothing.
TEST_F(ImageBlock, PutActionsOverWholeAndPartBytesIgnoreSpareBits) {
  constexpr int kW = 13, kH = 2, kX = 300, kY = 200;
  const auto screenAt = [](int x, int y) { return (x * 7 + y) % 16; };
  BlockPixels image{kW, kH, {}};
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) image.pixels.push_back(static_cast<uint8_t>((x * 5 + y * 3) % 16));
  }
  auto block = BlockBuffer(kW, kH);
  ASSERT_TRUE(ImageBlockEncode(image, block));
  for (size_t k = 2; k < block.size() - 1; ++k) block[k] |= 0x0700;  // each strip's 2nd byte
  struct Case {
    PutAction action;
    int (*combine)(int screen, int block);
  };
  const Case cases[] = {{PutAction::Copy, [](int, int b) { return b; }},
                        {PutAction::Xor, [](int s, int b) { return s ^ b; }},
                        {PutAction::Or, [](int s, int b) { return s | b; }},
                        {PutAction::And, [](int s, int b) { return s & b; }},
                        {PutAction::InvertedCopy, [](int, int b) { return 15 - b; }}};
  for (const Case& c : cases) {
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x <= kW; ++x) ScreenSetPixel(kX + x, kY + y, screenAt(x, y));
    }
    ASSERT_TRUE(ScreenPutBlock(kX, kY, block, c.action));
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        ASSERT_EQ(ScreenGetPixel(kX + x, kY + y), c.combine(screenAt(x, y), image.pixels[y * kW + x]))
            << static_cast<int>(c.action) << " at " << x << "," << y;
      }
      EXPECT_EQ(ScreenGetPixel(kX + kW, kY + y), screenAt(kW, y)) << static_cast<int>(c.action);
    }
  }
  ASSERT_TRUE(ScreenPutBlock(kX, kY, block, PutAction::Copy));
  (void)TakeDirtyUnion();
  ASSERT_TRUE(ScreenPutBlock(kX, kY, block, PutAction::Copy));
  EXPECT_TRUE(TakeDirtyUnion().IsEmpty());
}

TEST_F(ImageBlock, GetThatDoesNotFitWritesNothing) {
  auto small = std::vector<uint16_t>(static_cast<size_t>(ImageBlockWords(8, 8) - 1), 0xBEEF);
  EXPECT_FALSE(ScreenGetBlock(0, 0, 7, 7, small));
  EXPECT_EQ(small, std::vector<uint16_t>(small.size(), 0xBEEF));

  auto block = BlockBuffer(8, 8);
  EXPECT_FALSE(ScreenGetBlock(633, 0, 640, 7, block));
  EXPECT_FALSE(ScreenGetBlock(0, 343, 7, 350, block));
  EXPECT_FALSE(ScreenGetBlock(-1, 0, 6, 7, block));
  EXPECT_EQ(block, BlockBuffer(8, 8));
}

TEST_F(ImageBlock, PutThatDoesNotFitDrawsNothing) {
  std::vector<uint16_t> lit(static_cast<size_t>(ImageBlockWords(8, 8)), 0xFFFF);
  lit[0] = 8;
  lit[1] = 8;
  const auto withSize = [&](uint16_t w, uint16_t h) {
    auto b = lit;
    b[0] = w;
    b[1] = h;
    return b;
  };
  struct Case {
    const char* what;
    int x, y;
    std::vector<uint16_t> block;
  };
  const Case cases[] = {
      {"right edge", 633, 0, lit},
      {"bottom edge", 0, 343, lit},
      {"left of screen", -1, 0, lit},
      {"above screen", 0, -1, lit},
      {"size asks for more words", 0, 0, withSize(9, 8)},
      {"huge size", 0, 0, withSize(0xFFFF, 0xFFFF)},
      {"zero width", 0, 0, withSize(0, 8)},
      {"zero height", 0, 0, withSize(8, 0)},
      {"header only half there", 0, 0, std::vector<uint16_t>{8}},
      {"empty", 0, 0, std::vector<uint16_t>{}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ScreenPutBlock(c.x, c.y, c.block, PutAction::Copy)) << c.what;
  }
  EXPECT_TRUE(TakeDirtyUnion().IsEmpty());
  for (int y = 0; y < kScreenHeightPx; ++y) {
    for (int x = 0; x < kScreenWidthPx; ++x) ASSERT_EQ(ScreenGetPixel(x, y), 0);
  }
  // The same block where it fits.
  EXPECT_TRUE(ScreenPutBlock(632, 342, lit, PutAction::Copy));
  EXPECT_EQ(ScreenGetPixel(639, 349), 15);
}

}  // namespace

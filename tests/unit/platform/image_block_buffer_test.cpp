// Image blocks away from the screen: the same words as the screen's copy of the same
// pixels, and back to the same pixels.
#include <gtest/gtest.h>

#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"

namespace {

BlockPixels Pattern(int w, int h) {
  BlockPixels image{w, h, {}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.pixels.push_back(static_cast<uint8_t>((x * 7 + y * 3 + x * y) % 16));
  }
  return image;
}

TEST(ImageBlockBuffer, EncodesAsTheScreenCopiesAndDecodesBack) {
  for (const auto& [w, h] : {std::pair{1, 1}, {9, 2}, {48, 32}, {17, 5}}) {
    const BlockPixels image = Pattern(w, h);
    ScreenReset();
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) ScreenSetPixel(10 + x, 20 + y, image.pixels[static_cast<size_t>(y * w + x)]);
    }
    std::vector<uint16_t> fromScreen(static_cast<size_t>(ImageBlockWords(w, h)), 0xBEEF);
    std::vector<uint16_t> fromBuffer(fromScreen.size(), 0xBEEF);
    ASSERT_TRUE(ScreenGetBlock(10, 20, 9 + w, 19 + h, fromScreen));
    ASSERT_TRUE(ImageBlockEncode(image, fromBuffer));
    EXPECT_EQ(fromBuffer, fromScreen) << w << "x" << h;

    BlockPixels decoded;
    ASSERT_TRUE(ImageBlockDecode(fromBuffer, decoded));
    EXPECT_EQ(decoded.width, w);
    EXPECT_EQ(decoded.height, h);
    EXPECT_EQ(decoded.pixels, image.pixels) << w << "x" << h;

    // One pixel read in place is the decoded pixel; outside the block there is none.
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) wrong += ImageBlockPixel(fromBuffer, x, y) != image.pixels[static_cast<size_t>(y * w + x)];
    }
    EXPECT_EQ(wrong, 0) << w << "x" << h;
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {w, 0}, {0, h}}) {
      EXPECT_EQ(ImageBlockPixel(fromBuffer, x, y), -1) << w << "x" << h << " at " << x << "," << y;
    }
  }
}

// Neither side reads or writes past its buffer: a block that asks for more words than
// it has, or a buffer one word short, fails.
TEST(ImageBlockBuffer, BlocksThatDoNotFitTheirWordsFail) {
  const BlockPixels image = Pattern(9, 2);
  std::vector<uint16_t> short1(static_cast<size_t>(ImageBlockWords(9, 2) - 1), 0);
  EXPECT_FALSE(ImageBlockEncode(image, short1));
  const std::vector<uint16_t> claimsMore{64, 32, 0, 0};
  BlockPixels decoded;
  EXPECT_FALSE(ImageBlockDecode(claimsMore, decoded));
  EXPECT_FALSE(ImageBlockDecode(std::vector<uint16_t>{1}, decoded));
  // A block of no pixels is refused, never read (the 11-byte frame file FD 00 A0 00 00
  // 04 00 00 00 01 00 holds one: width 0, height 1).
  EXPECT_FALSE(ImageBlockDecode(std::vector<uint16_t>{0, 1}, decoded));
  EXPECT_FALSE(ImageBlockDecode(std::vector<uint16_t>{3, 0, 0, 0}, decoded));
  EXPECT_EQ(ImageBlockPixel(claimsMore, 0, 0), -1);
  EXPECT_EQ(ImageBlockPixel(std::vector<uint16_t>{1}, 0, 0), -1);
  EXPECT_FALSE(ImageBlockEncode({2, 2, {1, 2, 3}}, short1));  // pixels not w x h
}

}  // namespace

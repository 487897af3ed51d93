// Matching picture colours to the palette's attributes.
#include "convert/colour_match.h"
#include "platform/ega/image_block.h"

#include <gtest/gtest.h>

namespace {

// attribute n has EGA colour n for 0..15, except that 5 shows the same colour as 3.
EgaPalette SharedPalette() {
  EgaPalette palette{};
  for (int n = 0; n < 16; ++n) palette[static_cast<size_t>(n)] = static_cast<int16_t>(n);
  palette[5] = 3;
  return palette;
}

PngPicture RgbPicture(const std::vector<std::array<uint8_t, 4>>& pixels) {
  PngPicture picture;
  picture.width = static_cast<int>(pixels.size());
  picture.height = 1;
  for (const auto& p : pixels) picture.rgba.insert(picture.rgba.end(), p.begin(), p.end());
  return picture;
}

TEST(ColourMatch, EgaColourNumbersRoundTripThroughTheirRgb) {
  for (int colour = 0; colour < 64; ++colour) {
    EgaPalette palette{};
    palette[0] = static_cast<int16_t>(colour);
    EXPECT_EQ(EgaColourOf(PaletteColours(palette)[0]), colour);
  }
  EXPECT_FALSE(EgaColourOf(0x123456).has_value());
}

// Two attributes of one colour: an indexed PNG's index decides when its entry is that
// attribute's colour, else the lowest attribute; alpha 0 is colour 0 whatever its colour.
TEST(ColourMatch, SharedColoursFollowTheIndexElseTheLowestAttribute) {
  const EgaPalette palette = SharedPalette();
  const uint32_t cyan = PaletteColours(palette)[3];
  const std::array<uint8_t, 4> cyanPixel{static_cast<uint8_t>(cyan >> 16), static_cast<uint8_t>(cyan >> 8),
                                         static_cast<uint8_t>(cyan), 0xFF};
  PngPicture rgb = RgbPicture({cyanPixel, {0xFF, 0xFF, 0xFF, 0x00}});
  BlockPixels out;
  ASSERT_TRUE(MatchColours(rgb, palette, false, out).matched);
  EXPECT_EQ(out.pixels, (std::vector<uint8_t>{3, 0}));

  PngPicture indexed = RgbPicture({cyanPixel, cyanPixel, cyanPixel});
  indexed.indexed = true;
  indexed.palette.assign(16, {0, 0, 0, 0xFF});
  indexed.palette[3] = indexed.palette[5] = indexed.palette[9] = cyanPixel;  // 9 is not cyan in the palette
  indexed.indices = {5, 3, 9};
  ASSERT_TRUE(MatchColours(indexed, palette, false, out).matched);
  EXPECT_EQ(out.pixels, (std::vector<uint8_t>{5, 3, 3}));
}

TEST(ColourMatch, AForeignColourIsNamedOrMappedToTheNearest) {
  const EgaPalette palette = SharedPalette();
  PngPicture picture = RgbPicture({{0, 0, 0, 0xFF}, {0, 0, 0, 0xFF}, {0x10, 0x10, 0xB0, 0xFF}, {0xFE, 0xFE, 0xFE, 0x80}});
  picture.width = 2;
  picture.height = 2;
  BlockPixels out;
  const ColourMatch refused = MatchColours(picture, palette, false, out);
  EXPECT_FALSE(refused.matched);
  EXPECT_EQ(refused.x, 0);
  EXPECT_EQ(refused.y, 1);
  EXPECT_EQ(refused.colour, 0x1010B0u);

  const ColourMatch mapped = MatchColours(picture, palette, true, out);
  ASSERT_TRUE(mapped.matched);
  EXPECT_EQ(mapped.mappedToNearest, 2);
  EXPECT_EQ(out.pixels[2], 1);   // nearest to blue 0x0000AA
  EXPECT_EQ(out.pixels[3], 15);  // half-transparent near-white: alpha other than 0 is ignored
}

TEST(ColourMatch, OnlyAPaletteOfSixteenEgaColoursIsTakenFromAPicture) {
  PngPicture picture;
  picture.indexed = true;
  for (int n = 0; n < 16; ++n) {
    EgaPalette one{};
    one[0] = static_cast<int16_t>(63 - n);
    const uint32_t rgb = PaletteColours(one)[0];
    picture.palette.push_back({static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 0xFF});
  }
  const std::optional<EgaPalette> palette = PaletteOfPicture(picture);
  ASSERT_TRUE(palette.has_value());
  EXPECT_EQ((*palette)[0], 63);
  EXPECT_EQ((*palette)[15], 48);

  picture.palette[7] = {0x12, 0x34, 0x56, 0xFF};
  EXPECT_FALSE(PaletteOfPicture(picture).has_value());
  picture.palette.pop_back();
  picture.palette[7] = picture.palette[6];
  EXPECT_FALSE(PaletteOfPicture(picture).has_value());  // 15 entries
}

}  // namespace

// Matching picture colours to the palette's attributes.
#include "convert/colour_match.h"
#include "platform/ega/image_block.h"

#include <gtest/gtest.h>

#include <utility>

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

// Two attributes of one colour: an indexed PNG's index decides only when its palette is
// the target's in attribute order, else the lowest attribute of the colour; alpha 0 is
// colour 0 whatever its colour.
TEST(ColourMatch, SharedColoursFollowTheIndexOnlyInAttributeOrder) {
  const EgaPalette palette = SharedPalette();
  const std::array<uint32_t, 16> colours = PaletteColours(palette);
  const auto pixel = [](uint32_t rgb) {
    return std::array<uint8_t, 4>{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 0xFF};
  };
  PngPicture rgb = RgbPicture({pixel(colours[3]), {0xFF, 0xFF, 0xFF, 0x00}});
  BlockPixels out;
  ASSERT_TRUE(MatchColours(rgb, palette, false, out).matched);
  EXPECT_EQ(out.pixels, (std::vector<uint8_t>{3, 0}));

  PngPicture indexed = RgbPicture({pixel(colours[3]), pixel(colours[3]), pixel(colours[3])});
  indexed.indexed = true;
  for (const uint32_t c : colours) indexed.palette.push_back(pixel(c));
  indexed.indices = {5, 3, 5};
  ASSERT_TRUE(MatchColours(indexed, palette, false, out).matched);
  EXPECT_EQ(out.pixels, (std::vector<uint8_t>{5, 3, 5}));
  std::swap(indexed.palette[1], indexed.palette[2]);  // another order: colours decide
  ASSERT_TRUE(MatchColours(indexed, palette, false, out).matched);
  EXPECT_EQ(out.pixels, (std::vector<uint8_t>{3, 3, 3}));
}

// The palette a picture is read by without --palette: the recorded one when it holds
// the picture's colours; else the picture's EGA colours put back at their default
// attributes, the others at the free ones; else the default palette.
TEST(ColourMatch, APictureIsReadByItsRecordElseItsColoursAtTheirAttributes) {
  const EgaPalette defaults = DefaultPalette();
  EgaPalette changed = defaults;
  changed[1] = 36;
  changed[6] = 11;
  const auto indexedOf = [](const EgaPalette& palette, const std::vector<int>& order) {
    PngPicture picture;
    picture.indexed = true;
    const std::array<uint32_t, 16> colours = PaletteColours(palette);
    for (const int a : order) {
      const uint32_t c = colours[static_cast<size_t>(a)];
      picture.palette.push_back({static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c), 0xFF});
    }
    return picture;
  };
  std::vector<int> inOrder(16), reversed(16);
  for (int a = 0; a < 16; ++a) inOrder[static_cast<size_t>(a)] = a, reversed[static_cast<size_t>(a)] = 15 - a;
  PngPicture recorded = indexedOf(changed, reversed);
  recorded.texts = {{kPaletteKeyword, PaletteRecordText(changed)}};
  PngPicture wrongRecord = indexedOf(defaults, {4, 1, 0});
  wrongRecord.texts = {{kPaletteKeyword, PaletteRecordText(changed)}};  // blue is not in it
  PngPicture badRecord = indexedOf(defaults, reversed);
  badRecord.texts = {{kPaletteKeyword, "0 1 2"}};
  const struct {
    const char* what;
    PngPicture picture;
    EgaPalette palette;
    int moved;
  } cases[] = {
      {"recorded", recorded, changed, 0},
      {"a record that lacks a colour", wrongRecord, defaults, 2},
      {"a record that is none", badRecord, defaults, 16},
      {"the default palette in order", indexedOf(defaults, inOrder), defaults, 0},
      {"changed colours in order", indexedOf(changed, inOrder), changed, 0},
      {"the default palette reversed", indexedOf(defaults, reversed), defaults, 16},
      {"three colours, trimmed", indexedOf(defaults, {0, 9, 4}), defaults, 2},
      {"an RGB picture", RgbPicture({{1, 2, 3, 0xFF}}), defaults, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PicturePalette read = PaletteToReadBy(c.picture);
    EXPECT_EQ(read.palette, c.palette);
    EXPECT_EQ(read.moved, c.moved);
  }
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

// Matching picture colours to palette attributes.
#include "convert/colour_match.h"

#include <limits>
#include <span>
#include <vector>

#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"

namespace {

// Turns the pixels of a decoded picture into palette attributes 0 to 15, and 24-bit colours into
// EGA colour numbers 0 to 63. MatchColours expands the palette to RGB once, resolves an indexed
// picture's entries to attributes up front, then looks up each pixel and searches for a nearest
// colour only when asked to. PaletteOfPicture goes the other way through EgaColourOf and accepts
// exact colours only. The value -1 marks "no match" between these steps, as it can never be an
// attribute.
constexpr int kNoAttribute = -1;

// Drops alpha, so the caller has to deal with transparent pixels first.
uint32_t PixelRgb(const uint8_t* rgba) { return uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2]; }

int LowestAttributeOf(uint32_t rgb, const std::array<uint32_t, 16>& colours) {
  for (int a = 0; a < 16; ++a) {
    if (colours[static_cast<size_t>(a)] == rgb) return a;
  }
  return kNoAttribute;
}

// The index of the colour nearest to rgb (squared distance of the three guns; the
// lowest index of equal distance).
int NearestIndex(uint32_t rgb, std::span<const uint32_t> colours) {
  int best = 0;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  for (size_t i = 0; i < colours.size(); ++i) {
    int64_t distance = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      // Both guns are widened to signed values before the subtraction; unsigned ones would wrap
      // when the palette's gun is the larger.
      const int64_t d = int64_t((rgb >> shift) & 0xFF) - int64_t((colours[i] >> shift) & 0xFF);
      distance += d * d;
    }
    // The strict comparison keeps the lower index on a tie; with <= the last of several equal
    // colours would win.
    if (distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

// The attribute an indexed PNG's entry i stands for: i itself when attribute i has the
// entry's colour (two attributes may share one), else the lowest of that colour.
std::vector<int> AttributesOfEntries(const PngPicture& picture, const std::array<uint32_t, 16>& colours) {
  std::vector<int> of(picture.palette.size(), kNoAttribute);
  for (size_t i = 0; i < of.size(); ++i) {
    const auto& entry = picture.palette[i];
    const uint32_t rgb = uint32_t{entry[0]} << 16 | uint32_t{entry[1]} << 8 | entry[2];
    // Tested before any colour, so a transparent entry becomes attribute 0 whatever RGB it
    // carries. If attributes 3 and 5 share a colour, an opaque entry 5 stays 5 here, while an
    // entry 20 of that colour becomes 3.
    if (entry[3] == 0) of[i] = 0;
    else if (i < 16 && colours[i] == rgb) of[i] = static_cast<int>(i);
    else of[i] = LowestAttributeOf(rgb, colours);
  }
  return of;
}

}  // namespace

std::array<uint32_t, 16> PaletteColours(const EgaPalette& palette) {
  std::array<uint32_t, 16> colours{};
  // Only the low six bits of a stored word choose the colour: 64 shows as colour 0 and -1 as 63.
  for (size_t a = 0; a < colours.size(); ++a) colours[a] = EgaColorRgb(palette[a] & 0x3F);
  return colours;
}

// Each gun's level 0 to 3 is split into its strong and weak bit. For 0xAA5500 red is level 2,
// which sets bit 2 (4), green is level 1, which sets bit 4 (16), and blue adds nothing: colour 20.
std::optional<int> EgaColourOf(uint32_t rgb) {
  int colour = 0;
  // Red is bits 2 (strong) and 5 (weak), green 1 and 4, blue 0 and 3; a gun is 0x55 a level.
  const int strongBit[3] = {2, 1, 0};
  for (int gun = 0; gun < 3; ++gun) {
    const uint32_t value = (rgb >> (16 - 8 * gun)) & 0xFF;
    if (value % 0x55 != 0) return std::nullopt;
    const uint32_t level = value / 0x55;
    colour |= static_cast<int>(level >> 1) << strongBit[gun];
    colour |= static_cast<int>(level & 1) << (strongBit[gun] + 3);
  }
  return colour;
}

int NearestEgaColour(uint32_t rgb) {
  // Built on the first call and kept; entry c holds colour c, so the index found is itself the
  // colour number.
  static const std::array<uint32_t, 64> kEgaColours = [] {
    std::array<uint32_t, 64> colours{};
    for (int c = 0; c < 64; ++c) colours[static_cast<size_t>(c)] = EgaColorRgb(c);
    return colours;
  }();
  return NearestIndex(rgb, kEgaColours);
}

std::optional<EgaPalette> PaletteOfPicture(const PngPicture& picture) {
  if (!picture.indexed || picture.palette.size() != 16) return std::nullopt;
  EgaPalette palette{};
  for (size_t i = 0; i < 16; ++i) {
    const auto& entry = picture.palette[i];
    const std::optional<int> colour = EgaColourOf(uint32_t{entry[0]} << 16 | uint32_t{entry[1]} << 8 | entry[2]);
    // One entry that is no exact EGA colour rejects the whole palette; nothing is rounded here.
    if (!colour) return std::nullopt;
    palette[i] = static_cast<int16_t>(*colour);
  }
  return palette;
}

ColourMatch MatchColours(const PngPicture& picture, const EgaPalette& palette, bool nearest,
                         BlockPixels& attributes) {
  const std::array<uint32_t, 16> colours = PaletteColours(palette);
  const std::vector<int> ofEntry = picture.indexed ? AttributesOfEntries(picture, colours) : std::vector<int>{};
  attributes.width = picture.width;
  attributes.height = picture.height;
  attributes.pixels.assign(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height), 0);
  ColourMatch match;
  for (size_t i = 0; i < attributes.pixels.size(); ++i) {
    const uint8_t* rgba = &picture.rgba[4 * i];
    int attribute = 0;
    if (rgba[3] != 0) {
      attribute = picture.indexed ? ofEntry[picture.indices[i]] : LowestAttributeOf(PixelRgb(rgba), colours);
    }
    if (attribute == kNoAttribute) {
      // The first unmatched pixel ends the match, with the later attributes still 0. Its position
      // comes from the running index: at width 48, pixel 100 is x = 4, y = 2.
      if (!nearest) {
        const int w = picture.width;
        return {false, static_cast<int>(i % static_cast<size_t>(w)), static_cast<int>(i / static_cast<size_t>(w)),
                PixelRgb(rgba), 0};
      }
      attribute = NearestIndex(PixelRgb(rgba), colours);
      ++match.mappedToNearest;
    }
    attributes.pixels[i] = static_cast<uint8_t>(attribute);
  }
  return match;
}

// Matching picture colours to palette attributes.
#include "convert/colour_match.h"

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"

namespace {

// Lies outside 0 to 15, so it cannot be mistaken for a real attribute. It marks a colour that the
// palette does not hold.
constexpr int kNoAttribute = -1;

// Alpha is dropped here, so callers test the fourth byte themselves. Bytes AA 55 00 give 0xAA5500.
uint32_t PixelRgb(const uint8_t* rgba) { return uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2]; }
uint32_t EntryRgb(const std::array<uint8_t, 4>& entry) { return PixelRgb(entry.data()); }

// Scanning upward settles shared colours: when attributes 3 and 9 show the same one, the answer is
// 3.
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
      // Both sides are made signed before the subtraction, as an unsigned difference would wrap
      // when the palette's gun is the stronger. From 0x102030 to black the sum is 16² + 32² + 48²
      // = 3584.
      const int64_t d = int64_t((rgb >> shift) & 0xFF) - int64_t((colours[i] >> shift) & 0xFF);
      distance += d * d;
    }
    // The strict comparison keeps the earlier index on a tie.
    if (distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

// True when the indexed picture's palette is `colours` in attribute order (its
// transparent entries aside): its indices are then the attributes themselves.
bool IsInAttributeOrder(const PngPicture& picture, const std::array<uint32_t, 16>& colours) {
  // Refusing longer palettes also keeps the loop inside `colours`. A shorter palette passes when
  // it matches the first attributes.
  if (picture.palette.size() > colours.size()) return false;
  for (size_t i = 0; i < picture.palette.size(); ++i) {
    if (picture.palette[i][3] != 0 && EntryRgb(picture.palette[i]) != colours[i]) return false;
  }
  return true;
}

// The attribute an indexed PNG's entry i stands for: i itself when the palette is in
// attribute order (two attributes may share a colour), else the lowest of its colour.
std::vector<int> AttributesOfEntries(const PngPicture& picture, const std::array<uint32_t, 16>& colours) {
  const bool inOrder = IsInAttributeOrder(picture, colours);
  std::vector<int> of(picture.palette.size(), kNoAttribute);
  for (size_t i = 0; i < of.size(); ++i) {
    const auto& entry = picture.palette[i];
    // A transparent entry becomes attribute 0 whatever colour it carries, so it never counts as a
    // colour without a match.
    if (entry[3] == 0) of[i] = 0;
    else if (inOrder) of[i] = static_cast<int>(i);
    else of[i] = LowestAttributeOf(EntryRgb(entry), colours);
  }
  return of;
}

// Accepts plain decimal digits only: "0" passes, while "07", "+7" and " 7" do not. The limit of
// five digits keeps std::stoi from overflowing and throwing.
std::optional<int> SmallNumber(const std::string& text, int max) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  if (text.size() > 1 && text[0] == '0') return std::nullopt;
  const int value = std::stoi(text);
  if (value > max) return std::nullopt;
  return value;
}

// The result points into `picture` and lives only as long as its texts do; nullptr means the
// keyword is absent. The first of several equal keywords wins.
const std::string* TextOf(const PngPicture& picture, const char* keyword) {
  for (const auto& [key, text] : picture.texts) {
    if (key == keyword) return &text;
  }
  return nullptr;
}

// Colours of the default palette at their own attributes, the others at the free ones.
PicturePalette PlaceByDefault(const PngPicture& picture) {
  // HasEgaPalette must have accepted the picture first: the colour lookup below is dereferenced
  // unchecked, and the search for a free attribute relies on at most 16 opaque entries.
  const EgaPalette defaults = DefaultPalette();
  PicturePalette placed{defaults, 0};
  std::array<bool, 16> taken{};
  std::vector<int> others;
  // The whole palette is read before any free attribute is given out, since a later entry may be a
  // default colour whose own place must stay reserved.
  for (const auto& entry : picture.palette) {
    if (entry[3] == 0) continue;
    const int colour = *EgaColourOf(EntryRgb(entry));
    const auto at = std::find(defaults.begin(), defaults.end(), colour);
    if (at != defaults.end()) taken[static_cast<size_t>(at - defaults.begin())] = true;
    else if (std::find(others.begin(), others.end(), colour) == others.end()) others.push_back(colour);
  }
  size_t free = 0;
  // With the standard EGA defaults and entries of colours 0, 6, 1, attributes 0 and 1 are taken,
  // so colour 6 goes to attribute 2. Attributes that no colour claims keep their default.
  for (const int colour : others) {
    while (taken[free]) ++free;  // at most 16 colours: there is a free attribute
    placed.palette[free] = static_cast<int16_t>(colour);
    taken[free] = true;
  }
  const std::array<uint32_t, 16> colours = PaletteColours(placed.palette);
  for (size_t i = 0; i < picture.palette.size(); ++i) {
    const auto& entry = picture.palette[i];
    // In that example entries 1 and 2 land on attributes 2 and 1, so `moved` is 2. A repeated
    // colour counts too, because its second entry lands on the attribute of the first.
    if (entry[3] != 0 && LowestAttributeOf(EntryRgb(entry), colours) != static_cast<int>(i)) ++placed.moved;
  }
  return placed;
}

// True when every colour of the indexed picture's palette is one of `palette`'s.
bool HoldsColoursOf(const PngPicture& picture, const EgaPalette& palette) {
  const std::array<uint32_t, 16> colours = PaletteColours(palette);
  return std::all_of(picture.palette.begin(), picture.palette.end(), [&](const std::array<uint8_t, 4>& entry) {
    return entry[3] == 0 || LowestAttributeOf(EntryRgb(entry), colours) != kNoAttribute;
  });
}

// An indexed picture's palette of at most 16 EGA colours (transparent entries aside).
bool HasEgaPalette(const PngPicture& picture) {
  // Counts opaque entries, not distinct colours, so 17 opaque entries are refused even when some
  // repeat.
  int colours = 0;
  for (const auto& entry : picture.palette) {
    if (entry[3] == 0) continue;
    if (!EgaColourOf(EntryRgb(entry))) return false;
    ++colours;
  }
  return picture.indexed && colours <= 16;
}

}  // namespace

std::array<uint32_t, 16> PaletteColours(const EgaPalette& palette) {
  std::array<uint32_t, 16> colours{};
  // Only the low six bits select a colour, so a palette word of 64 shows as colour 0.
  for (size_t a = 0; a < colours.size(); ++a) colours[a] = EgaColorRgb(palette[a] & 0x3F);
  return colours;
}

std::optional<int> EgaColourOf(uint32_t rgb) {
  int colour = 0;
  // Red is bits 2 (strong) and 5 (weak), green 1 and 4, blue 0 and 3; a gun is 0x55 a level.
  const int strongBit[3] = {2, 1, 0};
  for (int gun = 0; gun < 3; ++gun) {
    const uint32_t value = (rgb >> (16 - 8 * gun)) & 0xFF;
    // A gun must be 00, 55, AA or FF. For 0xAA5500 red has level 2, which sets bit 2, and green
    // has level 1, which sets bit 4: colour 20.
    if (value % 0x55 != 0) return std::nullopt;
    const uint32_t level = value / 0x55;
    colour |= static_cast<int>(level >> 1) << strongBit[gun];
    colour |= static_cast<int>(level & 1) << (strongBit[gun] + 3);
  }
  return colour;
}

int NearestEgaColour(uint32_t rgb) {
  // Built once, on the first call. Entry c holds colour c, so the index found is itself the colour
  // number.
  static const std::array<uint32_t, 64> kEgaColours = [] {
    std::array<uint32_t, 64> colours{};
    for (int c = 0; c < 64; ++c) colours[static_cast<size_t>(c)] = EgaColorRgb(c);
    return colours;
  }();
  return NearestIndex(rgb, kEgaColours);
}

std::optional<EgaPalette> PaletteOfPicture(const PngPicture& picture) {
  // Alpha is not looked at in this function: a transparent entry must be an EGA colour as well,
  // and its colour is kept.
  if (!picture.indexed || picture.palette.size() != 16) return std::nullopt;
  EgaPalette palette{};
  for (size_t i = 0; i < 16; ++i) {
    const auto& entry = picture.palette[i];
    const std::optional<int> colour = EgaColourOf(uint32_t{entry[0]} << 16 | uint32_t{entry[1]} << 8 | entry[2]);
    if (!colour) return std::nullopt;
    palette[i] = static_cast<int16_t>(*colour);
  }
  return palette;
}

EgaPalette DefaultPalette() {
  EgaPalette palette{};
  for (size_t a = 0; a < palette.size(); ++a) palette[a] = static_cast<int16_t>(kEgaDefaultPalette[a]);
  return palette;
}

std::string PaletteRecordText(const EgaPalette& palette) {
  std::string text;
  // Single spaces with none at either end, and values cut to 0 to 63, are exactly what
  // RecordedPalette accepts back.
  for (const int16_t colour : palette) text += (text.empty() ? "" : " ") + std::to_string(colour & 0x3F);
  return text;
}

std::optional<EgaPalette> RecordedPalette(const PngPicture& picture) {
  const std::string* text = TextOf(picture, kPaletteKeyword);
  if (text == nullptr) return std::nullopt;
  EgaPalette palette{};
  size_t at = 0;
  for (size_t a = 0; a < palette.size(); ++a) {
    // When no space is left, find gives npos, which the minimum turns into the end of the text.
    const size_t end = std::min(text->find(' ', at), text->size());
    const std::optional<int> colour = SmallNumber(text->substr(at, end - at), 63);
    // Each of the first 15 numbers must end at a space and the last at the end of the text, so 15
    // or 17 numbers are refused. This also keeps `at` within the text for the next substr.
    if (!colour || (a + 1 < palette.size()) != (end < text->size())) return std::nullopt;
    palette[a] = static_cast<int16_t>(*colour);
    at = end + 1;
  }
  return palette;
}

std::optional<int> RecordedFrameCount(const PngPicture& picture) {
  const std::string* text = TextOf(picture, kFramesKeyword);
  if (text == nullptr) return std::nullopt;
  const std::optional<int> count = SmallNumber(*text, 32767);
  if (!count || *count < 1) return std::nullopt;
  return count;
}

PicturePalette PaletteToReadBy(const PngPicture& picture) {
  if (const std::optional<EgaPalette> recorded = RecordedPalette(picture)) {
    // A record that lacks one of the opaque palette colours is passed over. A picture without an
    // index has no such check here, and its strays surface in MatchColours.
    if (!picture.indexed || HoldsColoursOf(picture, *recorded)) return {*recorded, 0};
  }
  if (HasEgaPalette(picture)) return PlaceByDefault(picture);
  return {DefaultPalette(), 0};
}

ColourMatch MatchColours(const PngPicture& picture, const EgaPalette& palette, bool nearest,
                         BlockPixels& attributes) {
  const std::array<uint32_t, 16> colours = PaletteColours(palette);
  // Entries are resolved once, so each opaque pixel of an indexed picture needs just a table
  // lookup.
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
      if (!nearest) {
        const int w = picture.width;
        // Pixels run row by row: at width 48, pixel 100 is x 4, y 2. On this return `attributes`
        // is only partly filled, with zeros from the failing pixel on.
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

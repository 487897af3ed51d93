// Reading PNG pictures from bytes with libpng: any colour type, bit depth and
// interlacing, as 8-bit RGBA, and for a paletted picture also its indices and palette.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // 4 bytes a pixel, row by row; 16-bit channels cut to 8
  bool indexed = false;       // a paletted PNG: `indices` and `palette` are filled
  std::vector<uint8_t> indices;
  std::vector<std::array<uint8_t, 4>> palette;  // PLTE with the alpha of tRNS
  // The short tEXt chunks (keyword, text), as other tools keep them when they re-save
  // a picture: what pixmora-convert records in its own (colour_match.h).
  std::vector<std::pair<std::string, std::string>> texts;
};

enum class PngReadStatus { Read, NotPng, Damaged, TooLarge };

struct PngReadResult {
  PngReadStatus status = PngReadStatus::Damaged;
  std::string detail;  // libpng's words for a damaged file
};

// The 8-byte signature every PNG begins with: a file without it is refused on those.
constexpr size_t kPngSignatureBytes = 8;
[[nodiscard]] bool HasPngSignature(std::span<const uint8_t> bytes);
// The width and height of the header (IHDR, the first chunk), for what they alone
// decide before anything is decoded; nothing when the bytes do not begin so.
struct PngSize {
  int width = 0, height = 0;
};
std::optional<PngSize> PngHeaderSize(std::span<const uint8_t> bytes);

// The short tEXt chunks of a PNG's bytes, as ReadPng gives them in `texts`, without
// decoding anything.
std::vector<std::pair<std::string, std::string>> PngShortTexts(std::span<const uint8_t> bytes);

// Reads `bytes` into `picture`. A picture wider than maxWidth or higher than maxHeight,
// or of more than maxPixels pixels, is not decoded: TooLarge with its width and height
// in `picture` (and no pixels).
PngReadResult ReadPng(std::span<const uint8_t> bytes, int maxWidth, int maxHeight, int64_t maxPixels,
                      PngPicture& picture);

// PNG pictures for the converter's tests, written with libpng in any colour type,
// bit depth and interlacing, and the drive the converter's files live on.
#pragma once

#include <png.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

struct PngSpec {
  int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<std::array<uint8_t, 4>> palette;  // a paletted picture's PLTE (alpha as tRNS)
};

namespace png_fixture {

inline void Abort(png_structp, png_const_charp) { std::abort(); }
inline void Append(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}
inline void NoFlush(png_structp) {}

// One sample of `value` (8-bit) at the picture's bit depth into the row.
inline void PutSample(std::vector<uint8_t>& row, size_t& bit, int depth, unsigned value) {
  const unsigned sample = depth == 16 ? value * 257u : depth == 8 ? value : value >> (8 - depth);
  for (int b = depth - 1; b >= 0; --b, ++bit) {
    if ((sample >> b) & 1u) row[bit / 8] = static_cast<uint8_t>(row[bit / 8] | (0x80 >> (bit % 8)));
  }
}

}  // namespace png_fixture

// `samples` holds, per pixel, the PLTE index (paletted), the grey value (grey types,
// then alpha for GA), or R, G, B (then alpha for RGBA): 8-bit values, scaled to the depth.
inline std::vector<uint8_t> MakePng(int width, int height, const PngSpec& spec, const std::vector<uint8_t>& samples) {
  using namespace png_fixture;
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Abort, Abort);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, Append, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), spec.bitDepth,
               spec.colourType, spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!spec.palette.empty()) {
    std::vector<png_color> plte;
    std::vector<png_byte> alpha;
    for (const auto& entry : spec.palette) {
      plte.push_back({entry[0], entry[1], entry[2]});
      alpha.push_back(entry[3]);
    }
    png_set_PLTE(png, info, plte.data(), static_cast<int>(plte.size()));
    png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
  }
  png_write_info(png, info);
  const int channels = spec.colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                       : spec.colourType == PNG_COLOR_TYPE_RGB     ? 3
                       : spec.colourType == PNG_COLOR_TYPE_GA      ? 2
                                                                   : 1;
  const size_t rowBytes = (static_cast<size_t>(width) * channels * spec.bitDepth + 7) / 8;
  std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(height), std::vector<uint8_t>(rowBytes, 0));
  std::vector<png_bytep> rowPointers;
  for (int y = 0; y < height; ++y) {
    size_t bit = 0;
    for (int s = 0; s < width * channels; ++s) {
      const unsigned value = samples[static_cast<size_t>(y * width * channels + s)];
      if (spec.colourType == PNG_COLOR_TYPE_PALETTE) {
        for (int b = spec.bitDepth - 1; b >= 0; --b, ++bit) {
          if ((value >> b) & 1u) rows[y][bit / 8] = static_cast<uint8_t>(rows[y][bit / 8] | (0x80 >> (bit % 8)));
        }
      } else {
        PutSample(rows[static_cast<size_t>(y)], bit, spec.bitDepth, value);
      }
    }
    rowPointers.push_back(rows[static_cast<size_t>(y)].data());
  }
  png_write_image(png, rowPointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// pixmora_make_assets: draws the intro's 36 pictures and writes them as PMAUX.PM
// through the editor's own image-block and memory-image code; draws the desktop icons
// from the emblem. Run by the build.
//   pixmora_make_assets PMAUX.PM [--icon SIZE FILE.png]... [--sheet FILE.png]
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "assets/intro_art.h"
#include "formats/memory_image.h"
#include "intro/intro_sprites.h"
#include "palette/palette.h"
#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"
#include "platform/headless/capture.h"

namespace {

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "pixmora_make_assets: %s\n", message.c_str());
  std::exit(1);
}

// Each picture goes onto the emulated screen and is taken back as an image block.
std::vector<uint16_t> BuildSpriteTable(const std::array<Canvas, kArtImageCount>& art) {
  std::vector<uint16_t> table(kIntroTableWords, 0);
  for (int j = 0; j < kArtImageCount; ++j) {
    ScreenClear();
    for (int y = 0; y < kArtH; ++y) {
      for (int x = 0; x < kArtW; ++x) ScreenSetPixel(x, y, art[static_cast<size_t>(j)].At(x, y));
    }
    const auto block = std::span(table).subspan(static_cast<size_t>(kIntroImageWords * j));
    if (!ScreenGetBlock(0, 0, kArtW - 1, kArtH - 1, block)) Fail("an image does not fit its place in the table");
  }
  return table;
}

// Written beside the target and renamed over it, so a build never leaves half a file.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) Fail("cannot write " + temporary);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) Fail("cannot write " + path);
}

void WriteSprites(const std::string& path, const std::vector<uint16_t>& table) {
  const auto file = MemoryImageBytes(table, static_cast<int32_t>(kIntroSpriteDataBytes));
  if (!file) Fail("the sprite table is too large for a memory-image file");
  WriteFile(path, *file);
}

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

Rgba ColorOf(int attribute) {
  if (attribute == 0) return {};  // colour 0 is the background: transparent
  const uint32_t rgb = EgaColorRgb(ScreenPaletteEntry(attribute));
  return {double(rgb >> 16 & 0xFF), double(rgb >> 8 & 0xFF), double(rgb & 0xFF), 255};
}

// The emblem at the shape the monitor shows it (pixels 1.37 times as tall as wide),
// centred in a square icon; each icon pixel averages 4 x 4 samples of the picture.
std::vector<uint8_t> IconPixels(const Canvas& emblem, int size) {
  int x0 = kArtW, x1 = -1, y0 = kArtH, y1 = -1;
  for (int y = 0; y < kArtH; ++y) {
    for (int x = 0; x < kArtW; ++x) {
      if (emblem.At(x, y) == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) Fail("the emblem is empty");
  const double w = x1 - x0 + 1, h = (y1 - y0 + 1) * kPixelAspect;
  const double scale = size * 0.92 / std::max(w, h);
  const double left = (size - w * scale) / 2, top = (size - h * scale) / 2;
  constexpr int kSamples = 4;
  std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
  for (int oy = 0; oy < size; ++oy) {
    for (int ox = 0; ox < size; ++ox) {
      Rgba sum;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double px = (ox + (sx + 0.5) / kSamples - left) / scale;
          const double py = (oy + (sy + 0.5) / kSamples - top) / scale / kPixelAspect;
          if (px < 0 || py < 0 || px >= w || py >= h / kPixelAspect) continue;
          const Rgba c = ColorOf(emblem.At(x0 + int(px), y0 + int(py)));
          sum.r += c.r * c.a, sum.g += c.g * c.a, sum.b += c.b * c.a, sum.a += c.a;
        }
      }
      uint8_t* p = &out[(static_cast<size_t>(oy) * size + ox) * 4];
      if (sum.a > 0) {
        p[0] = uint8_t(std::lround(sum.r / sum.a)), p[1] = uint8_t(std::lround(sum.g / sum.a));
        p[2] = uint8_t(std::lround(sum.b / sum.a));
      }
      p[3] = uint8_t(std::lround(sum.a / (kSamples * kSamples)));
    }
  }
  return out;
}

void WriteIcon(const Canvas& emblem, int size, const std::string& path) {
  const std::vector<uint8_t> rgba = IconPixels(emblem, size);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  const std::string temporary = path + ".part";
  const int ok = png_image_write_to_file(&image, temporary.c_str(), 0, rgba.data(), size * 4, nullptr);
  png_image_free(&image);
  if (ok == 0 || std::rename(temporary.c_str(), path.c_str()) != 0) Fail("cannot write " + path);
}

// All 36 blocks of the table put back on the screen in rows of six, for a person to look at.
void WriteSheet(const std::vector<uint16_t>& table, const std::string& path) {
  ScreenClear();
  for (int j = 0; j < kArtImageCount; ++j) {
    const auto block = std::span<const uint16_t>(table).subspan(static_cast<size_t>(kIntroImageWords * j));
    if (!ScreenPutBlock(4 + 52 * (j % 6), 4 + 36 * (j / 6), block, PutAction::Copy)) Fail("a block does not draw");
  }
  if (!WriteScreenPng(path)) Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) Fail("usage: pixmora_make_assets PMAUX.PM [--icon SIZE FILE.png]... [--sheet FILE.png]");
  ScreenReset();
  ApplyProgramPalette();
  const std::array<Canvas, kArtImageCount> art = DrawIntroArt();
  const std::vector<uint16_t> table = BuildSpriteTable(art);
  WriteSprites(argv[1], table);
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--icon" && i + 2 < argc) {
      WriteIcon(art[kIntroEmblemImage], std::atoi(argv[i + 1]), argv[i + 2]);
      i += 2;
    } else if (option == "--sheet" && i + 1 < argc) {
      WriteSheet(table, argv[++i]);
    } else {
      Fail("unknown option " + option);
    }
  }
  return 0;
}

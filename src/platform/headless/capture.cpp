// Screenshots (PNG through libpng's simplified writer) and raw screen dumps.
#include "platform/headless/capture.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <memory>

#include "platform/ega/screen.h"

namespace {

// Turns the screen's framebuffer and palette registers into files. The PNG path resolves each
// attribute through the registers into RGB first; the dump path writes attributes and registers
// raw. Both only read the screen, leaving its dirty records untaken, and remove the file when
// writing fails.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::vector<uint8_t> ScreenToRgb() {
  std::array<uint32_t, kPaletteSize> rgb{};
  for (int a = 0; a < kPaletteSize; ++a) rgb[a] = EgaColorRgb(ScreenPaletteEntry(a));
  const uint8_t* pixels = ScreenPixels();
  std::vector<uint8_t> out(static_cast<size_t>(kScreenWidthPx) * kScreenHeightPx * 3);
  for (size_t i = 0; i < static_cast<size_t>(kScreenWidthPx) * kScreenHeightPx; ++i) {
    const uint32_t colour = rgb[pixels[i] & 0x0F];
    // Red goes first, as PNG_FORMAT_RGB expects: attribute 6 at its default EGA colour 20 is
    // 0xAA5500, stored as AA, 55, 00.
    out[3 * i] = static_cast<uint8_t>(colour >> 16);
    out[3 * i + 1] = static_cast<uint8_t>(colour >> 8);
    out[3 * i + 2] = static_cast<uint8_t>(colour);
  }
  return out;
}

bool WriteScreenPng(const std::string& path) {
  const std::vector<uint8_t> rgb = ScreenToRgb();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kScreenWidthPx;
  image.height = kScreenHeightPx;
  image.format = PNG_FORMAT_RGB;
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), kScreenWidthPx * 3, nullptr);
  png_image_free(&image);
  if (ok == 0) std::remove(path.c_str());  // no part-file of a failed write
  return ok != 0;
}

bool WriteScreenDump(const std::string& path) {
  std::array<uint8_t, kPaletteSize> palette{};
  // Registers keep six bits, so a byte holds each one.
  for (int a = 0; a < kPaletteSize; ++a) palette[a] = static_cast<uint8_t>(ScreenPaletteEntry(a));
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  const size_t pixelBytes = static_cast<size_t>(kScreenWidthPx) * kScreenHeightPx;
  bool ok = std::fwrite(ScreenPixels(), 1, pixelBytes, file.get()) == pixelBytes &&
            std::fwrite(palette.data(), 1, palette.size(), file.get()) == palette.size();
  // Closing flushes buffered bytes, so its failure counts too. It stands before ok so that it runs
  // even after a short write, and release() keeps FileCloser from closing twice.
  ok = std::fclose(file.release()) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

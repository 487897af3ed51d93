// Presentation: the rectangles of the screen that changed are turned into RGBA pixels
// in the program's memory and put into the canvas from there. The canvas is the
// screen's own 640 x 350; the page scales it to 4:3 with whole-pixel sharpness.
#include "platform/web/web_present.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/ega/screen.h"
#include "platform/web/web_page.h"

namespace {

constexpr size_t kScreenPixels = static_cast<size_t>(kScreenWidthPx) * kScreenHeightPx;

struct Picture {
  std::vector<uint32_t> rgba = std::vector<uint32_t>(kScreenPixels);
  // The screen as the program last waited for a key, in the layout of pixmora-replay's
  // dump (the pixels, then the 16 palette registers), and what changed since.
  std::vector<uint8_t> snapshot = std::vector<uint8_t>(kScreenPixels + kPaletteSize);
  ScreenRect changed = kWholeScreen;
};

Picture& Shown() {
  static Picture picture;
  return picture;
}

// The 16 attributes as canvas pixels: red, green, blue and an opaque alpha in memory
// order (a little-endian word).
std::array<uint32_t, kPaletteSize> AttributeColours() {
  std::array<uint32_t, kPaletteSize> colours{};
  for (int a = 0; a < kPaletteSize; ++a) {
    const uint32_t rgb = EgaColorRgb(ScreenPaletteEntry(a));
    colours[static_cast<size_t>(a)] =
        0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
  }
  return colours;
}

void Paint(const ScreenRect& r, const std::array<uint32_t, kPaletteSize>& colours) {
  std::vector<uint32_t>& rgba = Shown().rgba;
  const uint8_t* pixels = ScreenPixels();
  for (int y = r.y1; y <= r.y2; ++y) {
    const size_t row = static_cast<size_t>(y) * kScreenWidthPx;
    for (int x = r.x1; x <= r.x2; ++x) rgba[row + static_cast<size_t>(x)] = colours[pixels[row + static_cast<size_t>(x)] & 0x0F];
  }
}

}  // namespace

void WebPresentStart() {
  Picture& picture = Shown();
  pixmora_web_start(picture.snapshot.data(), reinterpret_cast<const uint8_t*>(picture.rgba.data()));
  ScreenMarkAllDirty();
}

void WebTakeSnapshot() {
  Picture& picture = Shown();
  const ScreenRect& r = picture.changed;
  for (int y = r.y1; y <= r.y2 && !r.IsEmpty(); ++y) {
    const size_t at = static_cast<size_t>(y) * kScreenWidthPx + static_cast<size_t>(r.x1);
    std::copy_n(ScreenPixels() + at, r.x2 - r.x1 + 1, picture.snapshot.begin() + static_cast<std::ptrdiff_t>(at));
  }
  picture.changed = ScreenRect{};
  for (int a = 0; a < kPaletteSize; ++a) {
    picture.snapshot[kScreenPixels + static_cast<size_t>(a)] = static_cast<uint8_t>(ScreenPaletteEntry(a));
  }
}

void WebPresent() {
  if (!ScreenIsDirty()) return;
  const std::array<uint32_t, kPaletteSize> colours = AttributeColours();
  for (const ScreenRect& dirty : ScreenTakeDirtyRects()) {
    const ScreenRect r = ClipToScreen(dirty);
    if (r.IsEmpty()) continue;
    Paint(r, colours);
    Shown().changed = UnionOf(Shown().changed, r);
    pixmora_web_put(r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1);
  }
}

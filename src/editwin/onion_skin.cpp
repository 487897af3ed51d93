// The onion skin's dots in the edit window: painting them, taking them away, and
// keeping them out of copies of the edit window.
#include "editwin/onion_skin.h"

#include <array>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"

namespace {

// The dot's top-left pixel lies two pixels right of and below its cell's top-left.
constexpr int kDotOffsetPx = 2;
constexpr int kDotSizePx = 2;

OnionReferenceReader gReader = nullptr;
int gPauses = 0;
// The colour of the dot last painted in each cell (0: none). A cell painted over since
// keeps its entry; the pixels themselves tell whether the dot is still there.
std::array<uint8_t, kMaxFrameWidth * kMaxFrameHeight> gPainted{};
bool gAnyPainted = false;

bool IsShown() { return gReader != nullptr && gPauses == 0; }

uint8_t& Painted(int x, int y) { return gPainted[static_cast<size_t>((y - 1) * kMaxFrameWidth + (x - 1))]; }

int ReferenceColor(int x, int y) {
  const int color = gReader(x, y);
  return color >= 1 && color <= 15 ? color : 0;
}

// Whether cell (x, y) shows the dot it was painted with: its corner is background and
// its four dot pixels have the dot's colour. `pixel(sx, sy)` reads screen pixel (sx, sy).
template <typename Pixel>
bool ShowsPaintedDot(int x, int y, Pixel pixel) {
  const int color = Painted(x, y);
  const int x0 = CellStartPx(x), y0 = CellStartPx(y);
  if (color == 0 || pixel(x0, y0) != 0) return false;
  for (int k = 0; k < kDotSizePx * kDotSizePx; ++k) {
    if (pixel(x0 + kDotOffsetPx + k % kDotSizePx, y0 + kDotOffsetPx + k / kDotSizePx) != color) return false;
  }
  return true;
}

void SetDotPixels(int x, int y, int color) {
  const int left = CellStartPx(x) + kDotOffsetPx, top = CellStartPx(y) + kDotOffsetPx;
  for (int k = 0; k < kDotSizePx * kDotSizePx; ++k) {
    const int px = left + k % kDotSizePx, py = top + k / kDotSizePx;
    if (ScreenGetPixel(px, py) != color) ScreenSetPixel(px, py, color);
  }
}

// Every dot still on the screen goes, and none is remembered.
void TakeDotsAway() {
  if (!gAnyPainted) return;
  HideMouse();
  for (int y = 1; y <= kMaxFrameHeight; ++y) {
    for (int x = 1; x <= kMaxFrameWidth; ++x) {
      if (ShowsPaintedDot(x, y, ScreenGetPixel)) SetDotPixels(x, y, 0);
    }
  }
  ShowMouse();
  gPainted.fill(0);
  gAnyPainted = false;
}

}  // namespace

void TurnOnionSkinOn(OnionReferenceReader reader) {
  gReader = reader;
  PaintOnionDots();
}

void TurnOnionSkinOff() {
  TakeDotsAway();
  gReader = nullptr;
}

bool IsOnionSkinOn() { return gReader != nullptr; }

void PaintOnionDot(int x, int y) {
  if (!IsShown() || x < 1 || y < 1 || x > FrameWidth || y > FrameHeight) return;
  // A cell of colour, or one whose erased pixel was not cleared yet, shows no dot.
  if (ScreenGetPixel(CellStartPx(x), CellStartPx(y)) != 0) return;
  if (ScreenGetPixel(kPreviewOriginX + x, kPreviewOriginY + y) != 0) return;
  const int color = ReferenceColor(x, y);
  HideMouse();
  SetDotPixels(x, y, color);
  ShowMouse();
  Painted(x, y) = static_cast<uint8_t>(color);
  gAnyPainted = gAnyPainted || color != 0;
}

void PaintOnionDots() {
  if (!IsShown()) return;
  const PointerHidden hidden;
  for (int y = 1; y <= FrameHeight; ++y) {
    for (int x = 1; x <= FrameWidth; ++x) PaintOnionDot(x, y);
  }
}

void PauseOnionSkin() {
  if (gPauses++ == 0) TakeDotsAway();
}

void ResumeOnionSkin() {
  if (gPauses > 0) --gPauses;
}

void RemoveOnionDots(ScreenRect rect, std::span<uint8_t> pixels) {
  if (!gAnyPainted) return;
  const int width = rect.x2 - rect.x1 + 1;
  auto at = [&](int sx, int sy) -> uint8_t* {
    if (!rect.Contains(sx, sy)) return nullptr;
    const size_t index = static_cast<size_t>(sy - rect.y1) * static_cast<size_t>(width) + static_cast<size_t>(sx - rect.x1);
    return index < pixels.size() ? &pixels[index] : nullptr;
  };
  auto pixel = [&](int sx, int sy) { const uint8_t* p = at(sx, sy); return p ? int{*p} : -1; };
  for (int y = 1; y <= kMaxFrameHeight; ++y) {
    for (int x = 1; x <= kMaxFrameWidth; ++x) {
      if (!ShowsPaintedDot(x, y, pixel)) continue;
      for (int k = 0; k < kDotSizePx * kDotSizePx; ++k) {
        *at(CellStartPx(x) + kDotOffsetPx + k % kDotSizePx, CellStartPx(y) + kDotOffsetPx + k / kDotSizePx) = 0;
      }
    }
  }
}

void ResetOnionSkin() {
  gReader = nullptr;
  gPauses = 0;
  gPainted.fill(0);
  gAnyPainted = false;
}

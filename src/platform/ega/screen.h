// The emulated EGA screen: 640x350 attribute numbers, 16 palette registers over the
// 64 EGA colours, and the drawing primitives the editor uses.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

constexpr int kScreenWidthPx = 640;
constexpr int kScreenHeightPx = 350;
constexpr int kPaletteSize = 16;
// A palette as the programs keep and store it: the EGA colour number (0..63) of each of
// the sixteen attributes, one word each.
using EgaPalette = std::array<int16_t, kPaletteSize>;
// The EGA's power-on palette: attributes 0..5 and 7 show their CGA colours, 6 is brown
// (EGA colour 20), 8..15 the bright colours 56..63.
constexpr std::array<int, kPaletteSize> kEgaDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                              56, 57, 58, 59, 60, 61, 62, 63};


// A rectangle in screen pixels, both corners included.
struct ScreenRect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  [[nodiscard]] constexpr bool IsEmpty() const { return x2 < x1 || y2 < y1; }
  [[nodiscard]] constexpr bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
constexpr ScreenRect kWholeScreen{0, 0, kScreenWidthPx - 1, kScreenHeightPx - 1};
// The part of r on the screen (empty when none is).
constexpr ScreenRect ClipToScreen(const ScreenRect& r) {
  return {std::max(r.x1, 0), std::max(r.y1, 0), std::min(r.x2, kScreenWidthPx - 1),
          std::min(r.y2, kScreenHeightPx - 1)};
}
// The smallest rectangle that holds both; an empty one adds nothing.
constexpr ScreenRect UnionOf(const ScreenRect& a, const ScreenRect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

// Power-on state: every pixel 0, the EGA default palette in the registers.
void ScreenReset();

// Pixels. Reading outside the screen gives -1; writing outside it does nothing.
int ScreenGetPixel(int x, int y);
void ScreenSetPixel(int x, int y, int color);

// A one-pixel line that includes both end points.
void ScreenLine(int x1, int y1, int x2, int y2, int color);
// Fills the rectangle between two corners (in either order), clipped to the screen.
void ScreenFillRect(int x1, int y1, int x2, int y2, int color);
// The four one-pixel sides of a rectangle, its corners included.
void ScreenBox(ScreenRect rect, int color);
void ScreenClear();

// Colours are attribute numbers; like the EGA's four bit-planes, only their low four
// bits are written.

// Raw rectangles of attribute bytes, one a pixel, row by row: a copy that can be
// compared and put back exactly. Both fail, touching nothing, when the rectangle is
// empty or leaves the screen, or the span holds fewer bytes than its pixels.
[[nodiscard]] bool ScreenCopyPixels(ScreenRect rect, std::span<uint8_t> pixels);
[[nodiscard]] bool ScreenWritePixels(ScreenRect rect, std::span<const uint8_t> pixels);

// Palette registers: attribute 0..15 -> EGA colour 0..63. The registers keep the low six
// bits of a colour; an attribute outside 0..15 is not set, and reads as colour 0.
void ScreenSetPaletteEntry(int attribute, int egaColor);
int ScreenPaletteEntry(int attribute);
// The 24-bit RGB (0xRRGGBB) an EGA colour number shows as.
uint32_t EgaColorRgb(int egaColor);

// For the back-ends: the attribute framebuffer (row by row) and what changed.
const uint8_t* ScreenPixels();
// What was drawn, as up to kDirtyRectCount rectangles: changes far apart (two sprites
// at the two ends of the screen) keep rectangles of their own, so a back-end need not
// paint what lies between them. Held in place: taking them allocates nothing.
constexpr int kDirtyRectCount = 4;
struct ScreenRects {
  std::array<ScreenRect, kDirtyRectCount> rects{};
  int count = 0;
  [[nodiscard]] const ScreenRect* begin() const { return rects.data(); }
  [[nodiscard]] const ScreenRect* end() const { return rects.data() + count; }
  [[nodiscard]] size_t size() const { return static_cast<size_t>(count); }
  [[nodiscard]] bool empty() const { return count == 0; }
  const ScreenRect& operator[](size_t i) const { return rects[i]; }
};
// Everything drawn since the last take, for the back-end to show; a palette change
// marks the whole screen.
ScreenRects ScreenTakeDirtyRects();
// Whether anything was drawn since the last take.
bool ScreenIsDirty();
// The same record kept apart for the undo history: every pixel written since its last
// take (a palette change writes none), so that a step compares only those places.
ScreenRects ScreenTakeDrawnRects();
void ScreenMarkAllDirty();

// For the platform's own drawing code (the text overlay, the fills, the shapes, the image
// blocks): raw rows of the framebuffer and the note of what was written through them.
// ScreenRow gives nullptr for a row off the screen.
uint8_t* ScreenRow(int y);
void ScreenMarkDirty(ScreenRect rect);

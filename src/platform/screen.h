// The emulated EGA screen: 640x350 attribute numbers, 16 palette registers over the
// 64 EGA colours, and the drawing primitives the editor uses.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

constexpr int kScreenWidthPx = 640;
constexpr int kScreenHeightPx = 350;
constexpr int kPaletteSize = 16;

// How a put combines each block pixel with the screen pixel under it.
enum class PutAction { Copy, Xor, Or, And, InvertedCopy };

// A rectangle in screen pixels, both corners included.
struct ScreenRect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  [[nodiscard]] bool IsEmpty() const { return x2 < x1 || y2 < y1; }
  [[nodiscard]] bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
constexpr ScreenRect kWholeScreen{0, 0, kScreenWidthPx - 1, kScreenHeightPx - 1};

// Power-on state: every pixel 0, the EGA default palette in the registers.
void ScreenReset();

// Pixels. Reading outside the screen gives -1; writing outside it does nothing.
int ScreenGetPixel(int x, int y);
void ScreenSetPixel(int x, int y, int color);

// A one-pixel line that includes both end points.
void ScreenLine(int x1, int y1, int x2, int y2, int color);
// Fills the rectangle between two corners (in either order), clipped to the screen.
void ScreenFillRect(int x1, int y1, int x2, int y2, int color);
void ScreenClear();

// Both fills follow one run rule: a run is a maximal horizontal stretch of `region`
// without the stop colour; runs that already hold their target colours stop the fill.
// Boundary fill paints every pixel in fillColor.
void ScreenBoundaryFill(int x, int y, int fillColor, int stopColor, ScreenRect region);
// Tile fill: the 32-byte four-plane 8x8 tile laid on the screen grid, screen pixel
// (X,Y) taking tile row Y mod 8 and column X mod 8.
void ScreenTileFill(int x, int y, const std::array<uint8_t, 32>& tile, int stopColor, ScreenRect region);

// Circle outline centred at (cx,cy), horizontal radius r, vertical radius r*aspect;
// only pixels inside `clip` are drawn.
void ScreenCircle(int cx, int cy, int r, double aspect, int color, ScreenRect clip);
// Ellipse outline with radii rx, ry (rx = ry = 0 is one pixel; ry = 0 a horizontal line).
void ScreenEllipse(int cx, int cy, int rx, int ry, int color, ScreenRect clip);

// Image blocks: width word, height word, then per row the four bit-planes of
// ceil(w/8) bytes each, leftmost pixel in bit 7 (little-endian words).
// ScreenGetBlock copies (x1,y1)-(x2,y2) into `block` from its start; it fails when the
// rectangle leaves the screen or the block does not fit in `block`.
[[nodiscard]] bool ScreenGetBlock(int x1, int y1, int x2, int y2, std::span<uint16_t> block);
// ScreenPutBlock puts the block at `block`'s start with its top-left at (x,y); it fails,
// drawing nothing, when the block leaves the screen or its size asks for more words
// than `block` holds.
[[nodiscard]] bool ScreenPutBlock(int x, int y, std::span<const uint16_t> block, PutAction action);
// Words a w x h block takes, header included: 2 + 2*h*ceil(w/8).
int ImageBlockWords(int w, int h);

// Palette registers: attribute 0..15 -> EGA colour 0..63.
void ScreenSetPaletteEntry(int attribute, int egaColor);
void ScreenSetPalette(const std::array<int, kPaletteSize>& egaColors);
int ScreenPaletteEntry(int attribute);
// The 24-bit RGB (0xRRGGBB) an EGA colour number shows as.
uint32_t EgaColorRgb(int egaColor);

// For the back-ends: the attribute framebuffer (row by row) and what changed.
const uint8_t* ScreenPixels();
// The union of everything drawn since the last call (empty when nothing changed);
// a palette change marks the whole screen.
ScreenRect ScreenTakeDirtyRect();
void ScreenMarkAllDirty();

// The screen in a host's window: the 640x350 picture shown at 4:3 as on the EGA
// monitor, as large as the window allows, centred between black bars, and painted by
// hand into window pixels (each window back-end sends them on in its own way).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ega/screen.h"

// The picture's rectangle in window pixels.
struct PictureRect {
  int x = 0, y = 0, w = 1, h = 1;
};

// The largest 4:3 rectangle that fits the window, centred.
inline PictureRect FitPicture(int windowW, int windowH) {
  windowW = std::max(windowW, 1);
  windowH = std::max(windowH, 1);
  PictureRect rect;
  if (static_cast<long long>(windowW) * 3 >= static_cast<long long>(windowH) * 4) {
    rect.h = windowH;
    rect.w = std::max(1, static_cast<int>((static_cast<long long>(windowH) * 4 + 1) / 3));
    rect.w = std::min(rect.w, windowW);
  } else {
    rect.w = windowW;
    rect.h = std::max(1, static_cast<int>((static_cast<long long>(windowW) * 3 + 2) / 4));
    rect.h = std::min(rect.h, windowH);
  }
  rect.x = (windowW - rect.w) / 2;
  rect.y = (windowH - rect.h) / 2;
  return rect;
}

// The window's size at the start, on a screen whose usable area (without panels) is
// usableW x usableH, with a frame of frameW x frameH around the window (title bar and
// borders): the largest 4:3 window that fits within 90 % of the usable area together
// with its frame, at most 1280 x 960 (twice the EGA's lines) and at least 640 x 480,
// below which one-pixel lines of the picture would vanish.
constexpr int kLargestFirstWindowW = 1280, kLargestFirstWindowH = 960;
constexpr int kSmallestWindowW = 640, kSmallestWindowH = 480;
inline PictureRect FirstWindowSize(int usableW, int usableH, int frameW, int frameH) {
  PictureRect size = FitPicture(usableW * 9 / 10 - frameW, usableH * 9 / 10 - frameH);
  size.x = size.y = 0;
  if (size.w > kLargestFirstWindowW) size = {0, 0, kLargestFirstWindowW, kLargestFirstWindowH};
  if (size.w < kSmallestWindowW || size.h < kSmallestWindowH) size = {0, 0, kSmallestWindowW, kSmallestWindowH};
  return size;
}

// The screen pixel that picture column or row `offset` shows (offset within 0..size-1).
inline int SourceOf(int offset, int size, int screenSize) {
  return static_cast<int>(static_cast<long long>(offset) * screenSize / size);
}

// The first picture column (or row) that shows screen pixel `source` or a later one:
// screen pixels a..b cover picture offsets FirstShowing(a) up to FirstShowing(b+1)-1.
inline int FirstShowing(int source, int size, int screenSize) {
  return static_cast<int>((static_cast<long long>(source) * size + screenSize - 1) / screenSize);
}

struct ScreenPoint {
  int x = 0, y = 0;
};

// The screen pixel under window point (wx, wy); nothing on the black bars.
inline std::optional<ScreenPoint> WindowToScreen(const PictureRect& rect, int wx, int wy) {
  const int dx = wx - rect.x;
  const int dy = wy - rect.y;
  if (dx < 0 || dy < 0 || dx >= rect.w || dy >= rect.h) return std::nullopt;
  return ScreenPoint{SourceOf(dx, rect.w, kScreenWidthPx), SourceOf(dy, rect.h, kScreenHeightPx)};
}

// The same, held to the screen's edge (for pointer movement over the bars).
inline ScreenPoint WindowToScreenClamped(const PictureRect& rect, int wx, int wy) {
  const int dx = std::clamp(wx - rect.x, 0, rect.w - 1);
  const int dy = std::clamp(wy - rect.y, 0, rect.h - 1);
  return ScreenPoint{SourceOf(dx, rect.w, kScreenWidthPx), SourceOf(dy, rect.h, kScreenHeightPx)};
}

// The picture's place in a window of windowW x windowH pixels, and the per-column and
// per-row lookup of the screen pixels it shows.
struct WindowPicture {
  int windowW = 0, windowH = 0;
  PictureRect picture;
  std::vector<int> sourceX;  // per picture column: the screen column it shows
  std::vector<int> sourceY;  // per picture row: the screen row it shows
};
// Fits `view` to a window of w x h; false when it was fitted to that size already.
bool FitWindowPicture(WindowPicture& view, int w, int h);

// A rectangle of the picture, in picture pixels: columns dx0 up to dx1 and rows dy0 up
// to dy1 (both excluded).
struct PictureSpan {
  int dx0 = 0, dx1 = 0, dy0 = 0, dy1 = 0;
};
// The picture pixels that show the screen pixels of `r` (within the screen).
PictureSpan SpanOf(const WindowPicture& view, const ScreenRect& r);

// Window pixels to paint into: rows `pitch` bytes apart, the first pixel of the first
// of them window pixel (firstColumn, firstRow).
struct PaintTarget {
  uint8_t* pixels = nullptr;
  int pitch = 0;
  int bytesPerPixel = 0;
  int firstColumn = 0;
  int firstRow = 0;
};

// The 16 attributes as pixel values of the window's format.
using AttributePixels = std::array<uint32_t, kPaletteSize>;

// The palette registers as the window's pixel values were last worked out for them.
struct MappedPalette {
  std::array<int, kPaletteSize> registers{-1};  // the first at -1: nothing worked out yet
  AttributePixels pixels{};
};
// True when the palette registers differ from those `mapped` was worked out for (which
// then takes the new ones): the pixel values are worked out again only then, not for
// every picture.
bool PaletteChanged(MappedPalette& mapped);

// The colour that attribute `a` shows now, as 0xRRGGBB.
uint32_t AttributeRgb(int a);
// Paints the rows of `span` (all of them within the target's rows) with the screen's
// pixels, in pixels of 2, 3 or 4 bytes.
void PaintSpan(const WindowPicture& view, const PaintTarget& target, const AttributePixels& colours,
               const PictureSpan& span);

// What a picture paints: the whole of it when `whole`, else the spans that show the
// rectangles of the screen that changed.
struct PictureSpans {
  std::array<PictureSpan, kDirtyRectCount> spans{};
  size_t count = 0;
};
PictureSpans SpansToPaint(const WindowPicture& view, const ScreenRects& dirty, bool whole);

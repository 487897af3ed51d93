/*
 * Scales the 640x350 attribute framebuffer into a picture inside a window and repaints just the
 * spans asked for. FitWindowPicture must run before the rest for a window size, as it builds the
 * tables that tell which screen column and row each picture pixel shows. SpansToPaint then turns
 * dirty screen rectangles into picture spans, and PaintSpan writes one span into the target
 * through those tables. Apart from the screen's own pixels and palette registers, all state lives
 * in structures the caller passes in.
 */
#include "platform/ega/window_picture.h"

#include <cstddef>
#include <cstring>

bool FitWindowPicture(WindowPicture& view, int w, int h) {
  // An empty table means nothing is fitted yet, so the first call builds the tables even if the
  // size matches.
  if (w == view.windowW && h == view.windowH && !view.sourceX.empty()) return false;
  view.windowW = w;
  view.windowH = h;
  view.picture = FitPicture(w, h);
  view.sourceX.resize(static_cast<size_t>(view.picture.w));
  view.sourceY.resize(static_cast<size_t>(view.picture.h));
  for (int dx = 0; dx < view.picture.w; ++dx) view.sourceX[dx] = SourceOf(dx, view.picture.w, kScreenWidthPx);
  for (int dy = 0; dy < view.picture.h; ++dy) view.sourceY[dy] = SourceOf(dy, view.picture.h, kScreenHeightPx);
  return true;
}

// Screen corners are inclusive but span ends are excluded, hence the + 1: a rectangle ending at
// column 639 asks for column 640.
PictureSpan SpanOf(const WindowPicture& view, const ScreenRect& r) {
  const PictureRect& p = view.picture;
  return {FirstShowing(r.x1, p.w, kScreenWidthPx), FirstShowing(r.x2 + 1, p.w, kScreenWidthPx),
          FirstShowing(r.y1, p.h, kScreenHeightPx), FirstShowing(r.y2 + 1, p.h, kScreenHeightPx)};
}

uint32_t AttributeRgb(int a) { return EgaColorRgb(ScreenPaletteEntry(a)); }

bool PaletteChanged(MappedPalette& mapped) {
  bool changed = false;
  for (int a = 0; a < kPaletteSize; ++a) {
    const int entry = ScreenPaletteEntry(a);
    changed = changed || entry != mapped.registers[a];
    // Stored for every attribute, with no early exit, so a change is reported by one call only.
    mapped.registers[a] = entry;
  }
  return changed;
}

namespace {

// One picture row from column dx0 up to dx1 (excluded), showing screen row `screenRow`,
// in pixels of `Bytes` bytes (a copy of a fixed size is a single store).
template <size_t Bytes>
void PaintRowOf(const WindowPicture& view, uint8_t* out, int dx0, int dx1, const uint8_t* screenRow,
                const AttributePixels& colours) {
  for (int dx = dx0; dx < dx1; ++dx, out += Bytes) {
    const uint32_t value = colours[screenRow[view.sourceX[dx]] & 0x0F];
    // Little-endian hosts: the value's low bytes are the pixel's bytes for 2, 3 and 4.
    std::memcpy(out, &value, Bytes);
  }
}

void PaintRow(const WindowPicture& view, uint8_t* out, int bytesPerPixel, int dx0, int dx1,
              const uint8_t* screenRow, const AttributePixels& colours) {
  if (bytesPerPixel == 4) {
    PaintRowOf<4>(view, out, dx0, dx1, screenRow, colours);
  } else if (bytesPerPixel == 3) {
    PaintRowOf<3>(view, out, dx0, dx1, screenRow, colours);
  } else {
    // Any depth other than 4 or 3 is written as 2 bytes a pixel.
    PaintRowOf<2>(view, out, dx0, dx1, screenRow, colours);
  }
}

}  // namespace

void PaintSpan(const WindowPicture& view, const PaintTarget& target, const AttributePixels& colours,
               const PictureSpan& span) {
  const int bpp = target.bytesPerPixel;
  const uint8_t* pixels = ScreenPixels();
  const uint8_t* previous = nullptr;
  // No screen row is -1, so the first row is painted before `previous` is read.
  int previousSource = -1;
  const size_t rowBytes = static_cast<size_t>(span.dx1 - span.dx0) * static_cast<size_t>(bpp);
  for (int dy = span.dy0; dy < span.dy1; ++dy) {
    // The target may start partway into the window: with picture.y 10, dy 5 and firstRow 12, the
    // row lands on buffer row 3.
    uint8_t* out = target.pixels + static_cast<ptrdiff_t>(view.picture.y + dy - target.firstRow) * target.pitch +
                   static_cast<ptrdiff_t>(view.picture.x + span.dx0 - target.firstColumn) * bpp;
    const int source = view.sourceY[dy];
    // Rows that show the same screen row are copies of the first of them.
    if (source == previousSource) {
      std::memcpy(out, previous, rowBytes);
    } else {
      PaintRow(view, out, bpp, span.dx0, span.dx1, pixels + static_cast<ptrdiff_t>(source) * kScreenWidthPx,
               colours);
      previousSource = source;
    }
    previous = out;
  }
}

PictureSpans SpansToPaint(const WindowPicture& view, const ScreenRects& dirty, bool whole) {
  PictureSpans out;
  if (whole) {
    out.spans[out.count++] = SpanOf(view, kWholeScreen);
    return out;
  }
  for (const ScreenRect& r : dirty) {
    const ScreenRect clipped{std::max(r.x1, 0), std::max(r.y1, 0), std::min(r.x2, kScreenWidthPx - 1),
                             std::min(r.y2, kScreenHeightPx - 1)};
    out.spans[out.count++] = SpanOf(view, clipped);
  }
  return out;
}

// The emulated EGA screen's memory: the attribute framebuffer, the palette registers,
// the dirty rectangle the back-ends present from, and the plain primitives (pixels,
// lines, rectangles).
#include "platform/ega/screen.h"

#include "platform/ega/line.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

uint8_t gPixels[kScreenHeightPx][kScreenWidthPx];
std::array<int, kPaletteSize> gPalette = kEgaDefaultPalette;
// What was drawn, in up to kDirtyRectCount rectangles, for two takers: the back-end
// (at each picture) and the undo history (at each step). Each mark goes into one record
// only; a take moves what it finds there into the other taker's pending record too.
// A palette change only asks the back-end for the whole screen: no pixel changed. All
// start as the whole screen, so that the first picture shows the power-on screen.
struct DirtyRecord {
  ScreenRects marked{{kWholeScreen}, 1};
  int grown = 0;  // the rectangle that grew or came last

  void Mark(const ScreenRect& r);
  void MarkAll() { marked = {{kWholeScreen}, 1}; }
  void Add(const ScreenRects& rects) {
    for (const ScreenRect& r : rects) Mark(r);
  }
  ScreenRects Take() {
    const ScreenRects taken = marked;
    marked.count = 0;
    return taken;
  }
};
DirtyRecord gMarked;          // since the last take of either
DirtyRecord gPendingShow;     // taken by the history, not yet by the back-end
DirtyRecord gPendingHistory;  // taken by the back-end, not yet by the history
bool gPaletteChanged = false;

// A take: what was marked, and what the other taker took meanwhile.
ScreenRects TakeFor(DirtyRecord& pendingHere, DirtyRecord& pendingThere) {
  const ScreenRects marked = gMarked.Take();
  pendingThere.Add(marked);
  pendingHere.Add(marked);
  return pendingHere.Take();
}

long Area(const ScreenRect& r) { return r.IsEmpty() ? 0 : long{r.x2 - r.x1 + 1} * (r.y2 - r.y1 + 1); }

// Joining two rectangles paints what lies between them too; it is worth it when that
// is next to nothing, as for the pixels of a line or the cells of a row of text.
constexpr long kJoinSlackPx = 256;
bool IsWorthJoining(const ScreenRect& a, const ScreenRect& b) {
  return Area(UnionOf(a, b)) <= Area(a) + Area(b) + kJoinSlackPx;
}

bool IsOnScreen(int x, int y) { return x >= 0 && x < kScreenWidthPx && y >= 0 && y < kScreenHeightPx; }

// The four bit-planes hold only the low four bits of a colour.
uint8_t PlaneBits(int color) { return static_cast<uint8_t>(color & 0x0F); }

void PutPixel(int x, int y, uint8_t bits) {
  if (!IsOnScreen(x, y)) return;
  gPixels[y][x] = bits;
  ScreenMarkDirty({x, y, x, y});
}

}  // namespace

void ScreenReset() {
  std::memset(gPixels, 0, sizeof gPixels);
  gPalette = kEgaDefaultPalette;
  ScreenMarkAllDirty();
}

int ScreenGetPixel(int x, int y) {
  if (!IsOnScreen(x, y)) return -1;
  return gPixels[y][x];
}

void ScreenSetPixel(int x, int y, int color) { PutPixel(x, y, PlaneBits(color)); }

void ScreenLine(int x1, int y1, int x2, int y2, int color) {
  // A line wholly beside the screen draws nothing; skipping it keeps far-off lines cheap.
  if (std::max(x1, x2) < 0 || std::min(x1, x2) >= kScreenWidthPx || std::max(y1, y2) < 0 ||
      std::min(y1, y2) >= kScreenHeightPx) {
    return;
  }
  const uint8_t bits = PlaneBits(color);
  bool wasOnScreen = false;
  ForEachLinePoint(x1, y1, x2, y2, [&](int64_t x, int64_t y) {
    const bool onScreen = x >= 0 && x < kScreenWidthPx && y >= 0 && y < kScreenHeightPx;
    // The screen is convex and a line only moves away from where it left it.
    if (wasOnScreen && !onScreen) return false;
    if (onScreen) PutPixel(static_cast<int>(x), static_cast<int>(y), bits);
    wasOnScreen = onScreen;
    return true;
  });
}

void ScreenFillRect(int x1, int y1, int x2, int y2, int color) {
  const ScreenRect r = ClipToScreen({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
  if (r.IsEmpty()) return;
  const uint8_t bits = PlaneBits(color);
  for (int y = r.y1; y <= r.y2; ++y) {
    std::memset(&gPixels[y][r.x1], bits, static_cast<size_t>(r.x2 - r.x1 + 1));
  }
  ScreenMarkDirty(r);
}

void ScreenBox(ScreenRect rect, int color) {
  ScreenLine(rect.x1, rect.y1, rect.x2, rect.y1, color);
  ScreenLine(rect.x2, rect.y1, rect.x2, rect.y2, color);
  ScreenLine(rect.x2, rect.y2, rect.x1, rect.y2, color);
  ScreenLine(rect.x1, rect.y2, rect.x1, rect.y1, color);
}

void ScreenClear() {
  std::memset(gPixels, 0, sizeof gPixels);
  ScreenMarkAllDirty();
}

namespace {

bool FitsRawRect(ScreenRect r, size_t spanBytes) {
  if (r.IsEmpty() || !IsOnScreen(r.x1, r.y1) || !IsOnScreen(r.x2, r.y2)) return false;
  return spanBytes >= static_cast<size_t>(r.x2 - r.x1 + 1) * static_cast<size_t>(r.y2 - r.y1 + 1);
}

}  // namespace

bool ScreenCopyPixels(ScreenRect rect, std::span<uint8_t> pixels) {
  if (!FitsRawRect(rect, pixels.size())) return false;
  const auto w = static_cast<size_t>(rect.x2 - rect.x1 + 1);
  uint8_t* out = pixels.data();
  for (int y = rect.y1; y <= rect.y2; ++y, out += w) std::memcpy(out, &gPixels[y][rect.x1], w);
  return true;
}

bool ScreenWritePixels(ScreenRect rect, std::span<const uint8_t> pixels) {
  if (!FitsRawRect(rect, pixels.size())) return false;
  const auto w = static_cast<size_t>(rect.x2 - rect.x1 + 1);
  const uint8_t* in = pixels.data();
  for (int y = rect.y1; y <= rect.y2; ++y, in += w) {
    for (size_t x = 0; x < w; ++x) gPixels[y][static_cast<size_t>(rect.x1) + x] = PlaneBits(in[x]);
  }
  ScreenMarkDirty(rect);
  return true;
}

void ScreenSetPaletteEntry(int attribute, int egaColor) {
  if (attribute < 0 || attribute >= kPaletteSize) return;
  // The palette registers have six bits, one per colour gun.
  gPalette[static_cast<size_t>(attribute)] = egaColor & 0x3F;
  gPaletteChanged = true;
}

int ScreenPaletteEntry(int attribute) {
  if (attribute < 0 || attribute >= kPaletteSize) return 0;
  return gPalette[static_cast<size_t>(attribute)];
}

uint32_t EgaColorRgb(int egaColor) {
  // Bits 2,1,0 are the strong red, green, blue guns (2/3 intensity), bits 5,4,3 the
  // weak ones (1/3): each gun is 0x55 times its level 0..3.
  const auto gun = [egaColor](int strongBit, int weakBit) {
    const int level = 2 * ((egaColor >> strongBit) & 1) + ((egaColor >> weakBit) & 1);
    return static_cast<uint32_t>(0x55 * level);
  };
  return gun(2, 5) << 16 | gun(1, 4) << 8 | gun(0, 3);
}

const uint8_t* ScreenPixels() { return &gPixels[0][0]; }

ScreenRects ScreenTakeDirtyRects() {
  const ScreenRects taken = TakeFor(gPendingShow, gPendingHistory);
  if (!gPaletteChanged) return taken;
  gPaletteChanged = false;
  return {{kWholeScreen}, 1};
}

bool ScreenIsDirty() { return gMarked.marked.count > 0 || gPendingShow.marked.count > 0 || gPaletteChanged; }

ScreenRects ScreenTakeDrawnRects() { return TakeFor(gPendingHistory, gPendingShow); }

void ScreenMarkAllDirty() {
  gMarked.MarkAll();
}

uint8_t* ScreenRow(int y) {
  if (y < 0 || y >= kScreenHeightPx) return nullptr;
  return gPixels[y];
}

void ScreenMarkDirty(ScreenRect rect) {
  const ScreenRect r = ClipToScreen(rect);
  if (r.IsEmpty()) return;
  gMarked.Mark(r);
}

namespace {

void DirtyRecord::Mark(const ScreenRect& r) {
  std::array<ScreenRect, kDirtyRectCount>& rects = marked.rects;
  int& count = marked.count;
  // Most marks fall on or beside the rectangle that grew last (a line, a row of text,
  // the cells of a window drawn one by one): one within its rows that touches it only
  // widens it.
  if (grown < count) {
    ScreenRect& g = rects[grown];
    if (r.y1 >= g.y1 && r.y2 <= g.y2 && r.x1 <= g.x2 + 1 && r.x2 >= g.x1 - 1) {
      g.x1 = std::min(g.x1, r.x1);
      g.x2 = std::max(g.x2, r.x2);
      return;
    }
  }
  for (grown = count - 1; grown >= 0; --grown) {
    if (IsWorthJoining(rects[grown], r)) {
      rects[grown] = UnionOf(rects[grown], r);
      return;
    }
  }
  if (count < kDirtyRectCount) {
    grown = count;
    rects[count++] = r;
    return;
  }
  // All rectangles in use: the mark joins the one it adds the least area to.
  grown = 0;
  for (int i = 1; i < count; ++i) {
    if (Area(UnionOf(rects[i], r)) - Area(rects[i]) < Area(UnionOf(rects[grown], r)) - Area(rects[grown])) grown = i;
  }
  rects[grown] = UnionOf(rects[grown], r);
}

}  // namespace

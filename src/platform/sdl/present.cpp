// Presentation: the parts of the screen that changed are scaled by hand into window
// pixels and only those rectangles are sent to the display, at most once a refresh: on
// X11 straight to the server (x11_present), elsewhere through SDL's plain window
// surface. Scaling on the CPU keeps an X server without a GPU nearly idle while the
// cursor blinks.
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <span>
#include <vector>

#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/x11_input.h"
#include "platform/sdl/x11_present.h"

namespace {

ScreenRect ClipToScreen(const ScreenRect& r) {
  return {std::max(r.x1, 0), std::max(r.y1, 0), std::min(r.x2, kScreenWidthPx - 1),
          std::min(r.y2, kScreenHeightPx - 1)};
}

// A picture may follow the last one after one refresh of the display, less a little:
// the program's 15 ms delays would otherwise miss every other refresh of 60 Hz.
constexpr uint64_t kPresentSlackMs = 2;

bool IsFramePeriodOver(const SdlState& s, uint64_t now) {
  return now - s.lastPresentMs + kPresentSlackMs >= s.FramePeriodMs();
}

}  // namespace

bool SdlIsShowing() {
  return (SDL_GetWindowFlags(Sdl().window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0 &&
         !X11WindowUnmapped();
}

// The picture's place and the per-column and per-row lookup of the screen pixels
// it shows, for a window of this size.
void SdlFitWindow(int surfaceW, int surfaceH) {
  SdlState& s = Sdl();
  s.fullRepaint = true;
  if (surfaceW == s.windowW && surfaceH == s.windowH && !s.sourceX.empty()) return;
  s.windowW = surfaceW;
  s.windowH = surfaceH;
  s.picture = FitPicture(surfaceW, surfaceH);
  s.sourceX.resize(static_cast<size_t>(s.picture.w));
  s.sourceY.resize(static_cast<size_t>(s.picture.h));
  for (int dx = 0; dx < s.picture.w; ++dx) s.sourceX[dx] = SourceOf(dx, s.picture.w, kScreenWidthPx);
  for (int dy = 0; dy < s.picture.h; ++dy) s.sourceY[dy] = SourceOf(dy, s.picture.h, kScreenHeightPx);
  SdlFitPointer();
}

uint32_t AttributeRgb(int a) { return EgaColorRgb(ScreenPaletteEntry(a)); }

bool PaletteChanged(MappedPalette& mapped) {
  bool changed = false;
  for (int a = 0; a < kPaletteSize; ++a) {
    const int entry = ScreenPaletteEntry(a);
    changed = changed || entry != mapped.registers[a];
    mapped.registers[a] = entry;
  }
  return changed;
}

namespace {

// The attributes' pixels in the surface's format (which changes only with the surface).
const AttributePixels& MapPalette(const SDL_PixelFormat* format) {
  static MappedPalette mapped;
  static uint32_t mappedFormat = SDL_PIXELFORMAT_UNKNOWN;
  if (!PaletteChanged(mapped) && format->format == mappedFormat) return mapped.pixels;
  mappedFormat = format->format;
  for (int a = 0; a < kPaletteSize; ++a) {
    const uint32_t rgb = AttributeRgb(a);
    mapped.pixels[a] = SDL_MapRGB(format, static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                  static_cast<uint8_t>(rgb));
  }
  return mapped.pixels;
}

// One picture row from column dx0 up to dx1 (excluded), showing screen row `screenRow`,
// in pixels of `Bytes` bytes (a copy of a fixed size is a single store).
template <size_t Bytes>
void PaintRowOf(const SdlState& s, uint8_t* out, int dx0, int dx1, const uint8_t* screenRow,
                const AttributePixels& colours) {
  for (int dx = dx0; dx < dx1; ++dx, out += Bytes) {
    const uint32_t value = colours[screenRow[s.sourceX[dx]] & 0x0F];
    // Little-endian hosts: the value's low bytes are the pixel's bytes for 2, 3 and 4.
    std::memcpy(out, &value, Bytes);
  }
}

void PaintRow(const SdlState& s, uint8_t* out, int bytesPerPixel, int dx0, int dx1, const uint8_t* screenRow,
              const AttributePixels& colours) {
  if (bytesPerPixel == 4) {
    PaintRowOf<4>(s, out, dx0, dx1, screenRow, colours);
  } else if (bytesPerPixel == 3) {
    PaintRowOf<3>(s, out, dx0, dx1, screenRow, colours);
  } else {
    PaintRowOf<2>(s, out, dx0, dx1, screenRow, colours);
  }
}

// The picture pixels that show the screen pixels of `r`.
PictureSpan SpanOf(const SdlState& s, const ScreenRect& r) {
  return {FirstShowing(r.x1, s.picture.w, kScreenWidthPx), FirstShowing(r.x2 + 1, s.picture.w, kScreenWidthPx),
          FirstShowing(r.y1, s.picture.h, kScreenHeightPx), FirstShowing(r.y2 + 1, s.picture.h, kScreenHeightPx)};
}

}  // namespace

void PaintSpan(const SdlState& s, const PaintTarget& target, const AttributePixels& colours,
               const PictureSpan& span) {
  const int bpp = target.bytesPerPixel;
  const uint8_t* pixels = ScreenPixels();
  const uint8_t* previous = nullptr;
  int previousSource = -1;
  const size_t rowBytes = static_cast<size_t>(span.dx1 - span.dx0) * static_cast<size_t>(bpp);
  for (int dy = span.dy0; dy < span.dy1; ++dy) {
    uint8_t* out = target.pixels + static_cast<ptrdiff_t>(s.picture.y + dy - target.firstRow) * target.pitch +
                   static_cast<ptrdiff_t>(s.picture.x + span.dx0 - target.firstColumn) * bpp;
    const int source = s.sourceY[dy];
    // Rows that show the same screen row are copies of the first of them.
    if (source == previousSource) {
      std::memcpy(out, previous, rowBytes);
    } else {
      PaintRow(s, out, bpp, span.dx0, span.dx1, pixels + static_cast<ptrdiff_t>(source) * kScreenWidthPx, colours);
      previousSource = source;
    }
    previous = out;
  }
}

namespace {

void TraceFirstPresent() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "pixmora: first picture at %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
}

// Paints the spans (the bars too when `full`) into SDL's window surface and has SDL
// send them to the display.
void ShowOnSurface(SdlState& s, std::span<const PictureSpan> spans, bool full) {
  SDL_Surface* surface = SDL_GetWindowSurface(s.window);
  if (surface == nullptr) SdlLostDisplay("the window surface is gone");
  if (surface->format->BytesPerPixel < 2) SdlLostDisplay("the window has fewer than 16 bits a pixel");
  if (surface->w != s.windowW || surface->h != s.windowH) {
    SdlFitWindow(surface->w, surface->h);
    const PictureSpan whole = SpanOf(s, kWholeScreen);
    ShowOnSurface(s, {&whole, 1}, true);
    return;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) SdlLostDisplay("the window surface cannot be locked");
  if (full) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the bars
  const PaintTarget target{static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->format->BytesPerPixel, 0, 0};
  const AttributePixels& colours = MapPalette(surface->format);
  std::array<SDL_Rect, kDirtyRectCount> rects{};
  size_t count = 0;
  for (const PictureSpan& span : spans) {
    PaintSpan(s, target, colours, span);
    rects[count++] = {s.picture.x + span.dx0, s.picture.y + span.dy0, span.dx1 - span.dx0, span.dy1 - span.dy0};
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  const int result = full ? SDL_UpdateWindowSurface(s.window)
                          : SDL_UpdateWindowSurfaceRects(s.window, rects.data(), static_cast<int>(count));
  if (result != 0) SdlLostDisplay("the window cannot be updated");
}

// Paints and sends the rectangles that changed (or everything) to the display.
void Show(SdlState& s, const ScreenRects& dirty) {
  std::array<PictureSpan, kDirtyRectCount> spans{};
  size_t count = 0;
  if (s.fullRepaint) {
    spans[count++] = SpanOf(s, kWholeScreen);
  } else {
    for (const ScreenRect& r : dirty) spans[count++] = SpanOf(s, ClipToScreen(r));
  }
  const std::span<const PictureSpan> shown(spans.data(), count);
  if (X11PresentActive()) {
    X11PresentShow(s, shown, s.fullRepaint);
  } else {
    ShowOnSurface(s, shown, s.fullRepaint);
  }
}

}  // namespace

void SdlWindowChanged() { Sdl().fullRepaint = true; }

void SdlPresent() {
  SdlState& s = Sdl();
  if (s.pointerVisible != s.pointerShown) {
    SDL_ShowCursor(s.pointerVisible ? SDL_ENABLE : SDL_DISABLE);
    s.pointerShown = s.pointerVisible;
  }
  // What changed stays marked on the screen until it is shown.
  if (!s.fullRepaint && !ScreenIsDirty()) return;
  const uint64_t now = SDL_GetTicks64();
  if (s.presented && !IsFramePeriodOver(s, now)) return;
  if (!SdlIsShowing()) return;  // kept until the window shows again (it is then exposed)
  Show(s, ScreenTakeDirtyRects());
  s.fullRepaint = false;
  s.lastPresentMs = now;
  if (!s.presented && s.traceFirstPresent) TraceFirstPresent();
  s.presented = true;
}

uint64_t SdlMsUntilPresent() {
  SdlState& s = Sdl();
  if ((!s.fullRepaint && !ScreenIsDirty()) || !SdlIsShowing()) return std::numeric_limits<uint64_t>::max();
  const uint64_t now = SDL_GetTicks64();
  return IsFramePeriodOver(s, now) ? 0 : s.FramePeriodMs() - kPresentSlackMs - (now - s.lastPresentMs);
}

bool SdlHasChangesToShow() {
  SdlState& s = Sdl();
  return (s.fullRepaint || ScreenIsDirty()) && SdlIsShowing();
}

// Presentation: the parts of the screen that changed are scaled by hand into window
// pixels and only those rectangles are sent to the display, at most once a refresh,
// through SDL's plain window surface. Scaling on the CPU keeps a display server
// without a GPU nearly idle while the cursor blinks.
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <span>
#include <vector>

#include "platform/pacing/pacing.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/x11_input.h"

bool SdlIsShowing() {
  return (SDL_GetWindowFlags(Sdl().window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0 &&
         !X11WindowUnmapped();
}

// The picture's place and the per-column and per-row lookup of the screen pixels
// it shows, for a window of this size.
void SdlFitWindow(int surfaceW, int surfaceH) {
  SdlState& s = Sdl();
  s.fullRepaint = true;
  if (FitWindowPicture(s, surfaceW, surfaceH)) SdlFitPointer();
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

}  // namespace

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
  const PictureSpans painted = SpansToPaint(s, dirty, s.fullRepaint);
  const std::span<const PictureSpan> shown(painted.spans.data(), painted.count);
  ShowOnSurface(s, shown, s.fullRepaint);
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
  if (s.presented && MsUntilNextPicture(s.lastPresentMs, now, s.FramePeriodMs()) > 0) return;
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
  return MsUntilNextPicture(s.lastPresentMs, SDL_GetTicks64(), s.FramePeriodMs());
}

bool SdlHasChangesToShow() {
  SdlState& s = Sdl();
  return (s.fullRepaint || ScreenIsDirty()) && SdlIsShowing();
}

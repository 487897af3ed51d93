// The picture sent straight to an X server's window. Each rectangle is painted, as
// many of its rows at a time as fit, into the free part of one small buffer (never a
// copy of the whole window) that a local server shares: the request that shows it is
// a few bytes, and its place in the buffer stays taken until the server has read it.
// The program waits for the server only when the buffer is full, or more than half
// full after a picture: once in hundreds of blinks of the cursor, where SDL's window
// surface waits after every picture. A server
// on another machine gets the pixels through the connection (XPutImage has copied them
// when it returns, so the buffer is free again at once). Pictures follow one another at
// most once a refresh of the display, and only what changed is sent.
#include "platform/pacing/pacing.h"
#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_requests.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

// Xlib's interface for extensions (the display's lock and _XSend); it defines min and
// max as macros, so it comes after the standard headers.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace {

constexpr size_t kBufferBytes = 512 * 1024;

struct X11Pictures {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  int bitsPerPixel = 0;
  int scanlinePad = 0;  // bits: each image row is padded to a multiple of it
  GC gc = nullptr;
  char* buffer = nullptr;          // kBufferBytes: the shared segment, or `plain`
  int shmOpcode = 0;               // MIT-SHM's requests
  int shmid = -1;                  // the segment offered to the server
  char* shared = nullptr;          // the segment here, once the server took it
  XID segment = 0;                 // its name on the server
  std::vector<char> plain;
  size_t freeFrom = 0;             // the buffer's bytes from here on are free to paint
  bool serverReading = false;      // shared pieces were sent, maybe not all read yet
};

X11Pictures X;

// The value of an 8-bit colour channel in the bits of `mask`.
uint32_t ChannelBits(unsigned long mask, uint32_t channel) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const uint32_t scaled = bits >= 8 ? channel << (bits - 8) : channel >> (8 - bits);
  return static_cast<uint32_t>((static_cast<unsigned long>(scaled) << shift) & mask);
}

// The attributes' pixels in the visual's format (the window keeps its visual).
const AttributePixels& MapPalette(const Visual* visual) {
  static MappedPalette mapped;
  if (!PaletteChanged(mapped)) return mapped.pixels;
  for (int a = 0; a < kPaletteSize; ++a) {
    const uint32_t rgb = AttributeRgb(a);
    mapped.pixels[a] = ChannelBits(visual->red_mask, rgb >> 16 & 0xFF) |
                       ChannelBits(visual->green_mask, rgb >> 8 & 0xFF) | ChannelBits(visual->blue_mask, rgb & 0xFF);
  }
  return mapped.pixels;
}

// Bytes of an image row `w` pixels wide.
size_t RowBytes(int w) {
  const size_t bits = static_cast<size_t>(w) * static_cast<size_t>(X.bitsPerPixel);
  const auto pad = static_cast<size_t>(X.scanlinePad);
  return (bits + pad - 1) / pad * pad / 8;
}

bool AttachRefused = false;
int OnAttachRefused(Display* /*display*/, XErrorEvent* /*error*/) {
  AttachRefused = true;
  return 0;
}
XErrorHandler HandlerBeforeOffer = nullptr;
char* Offered = nullptr;

// Offers the server memory shared with it for the buffer. The answer comes as an error
// if it refuses (it is on another machine after all, or may not read the segment), and
// is known after the next round trip (X11PresentSettle).
void OfferSharedBuffer() {
  X.shmOpcode = X11ShmOpcode(X.display);
  if (X.shmOpcode == 0) return;
  X.shmid = shmget(IPC_PRIVATE, kBufferBytes, IPC_CREAT | 0600);
  if (X.shmid < 0) return;
  void* memory = shmat(X.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(X.shmid, IPC_RMID, nullptr);
    return;
  }
  Offered = static_cast<char*>(memory);
  AttachRefused = false;
  HandlerBeforeOffer = XSetErrorHandler(&OnAttachRefused);
  X.segment = XAllocID(X.display);
  X11ShmAttach(X.display, X.shmOpcode, X.segment, X.shmid);
}

// A server reached over the network (ssh -X) may know MIT-SHM, but would look the
// segment up on its own machine: memory is shared only with a server on a local
// display (":0", "unix:0").
bool IsLocalDisplay() {
  const std::string_view name = XDisplayString(X.display);
  return name.starts_with(':') || name.starts_with("unix:");
}

void MakeBuffer() {
  if (IsLocalDisplay()) OfferSharedBuffer();
}

// The image every piece is sent as, made once in place (Xlib's XCreateImage would
// allocate one for every piece of every picture): only its size and data change.
XImage gPiece{};

bool MakePieceImage() {
  gPiece.format = ZPixmap;
  gPiece.byte_order = LSBFirst;  // painted in the host's order; Xlib turns it if need be
  gPiece.bitmap_unit = BitmapUnit(X.display);
  gPiece.bitmap_bit_order = BitmapBitOrder(X.display);
  gPiece.bitmap_pad = X.scanlinePad;
  gPiece.depth = X.depth;
  gPiece.bits_per_pixel = X.bitsPerPixel;
  gPiece.red_mask = X.visual->red_mask;
  gPiece.green_mask = X.visual->green_mask;
  gPiece.blue_mask = X.visual->blue_mask;
  gPiece.width = 1;
  gPiece.height = 1;
  gPiece.bytes_per_line = static_cast<int>(RowBytes(1));
  return XInitImage(&gPiece) != 0;
}

// The image of a piece `w` x `rows` at `data` in the buffer.
XImage* PieceImage(char* data, int w, int rows) {
  gPiece.width = w;
  gPiece.height = rows;
  gPiece.data = data;
  gPiece.bytes_per_line = static_cast<int>(RowBytes(w));
  return &gPiece;
}

// Sends the requests Xlib holds. XFlush would also read the connection for events (two
// reads a picture, most of them finding nothing); the next input read looks anyway,
// and what comes meanwhile is kept where that look finds it.
void SendRequests() {
  LockDisplay(X.display);
  _XSend(X.display, nullptr, 0);
  UnlockDisplay(X.display);
}

// Waits until the server has read the shared pieces sent; the buffer is free again.
void AwaitServerRead() {
  if (X.serverReading) XSync(X.display, False);
  X.serverReading = false;
  X.freeFrom = 0;
}

// Paints rows dy up to dy + rows of `span` into the buffer's free part and sends them.
void SendPiece(const X11State& s, const AttributePixels& colours, const PictureSpan& span, int dy, int rows) {
  const int left = s.picture.x + span.dx0;
  const int top = s.picture.y + dy;
  const int w = span.dx1 - span.dx0;
  char* data = X.buffer + X.freeFrom;
  const PaintTarget target{reinterpret_cast<uint8_t*>(data), static_cast<int>(RowBytes(w)), X.bitsPerPixel / 8, left,
                           top};
  PaintSpan(s, target, colours, {span.dx0, span.dx1, dy, dy + rows});
  XImage* image = PieceImage(data, w, rows);
  if (X.shared != nullptr) {
    X11ShmPutImage(X.display, X.shmOpcode, X.window, X.gc, *image, X.segment,
                   static_cast<uint32_t>(data - X.shared), left, top);
    X.serverReading = true;
    X.freeFrom += RowBytes(w) * static_cast<size_t>(rows);
  } else {
    XPutImage(X.display, X.window, X.gc, image, 0, 0, left, top, static_cast<unsigned>(w),
              static_cast<unsigned>(rows));
  }
}

// The black bars beside or above and below the picture.
void FillBars(const X11State& s) {
  XSetForeground(X.display, X.gc, 0);
  const PictureRect& p = s.picture;
  const auto fill = [](int x, int y, int w, int h) {
    if (w > 0 && h > 0) {
      XFillRectangle(X.display, X.window, X.gc, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    }
  };
  fill(0, 0, p.x, s.windowH);
  fill(p.x + p.w, 0, s.windowW - p.x - p.w, s.windowH);
  fill(p.x, 0, p.w, p.y);
  fill(p.x, p.y + p.h, p.w, s.windowH - p.y - p.h);
}

// The format of the server's images of `depth`: bits a pixel and row padding.
bool FindImageFormat(int depth) {
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(X.display, &count);
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth != depth) continue;
    X.bitsPerPixel = formats[i].bits_per_pixel;
    X.scanlinePad = formats[i].scanline_pad;
  }
  if (formats != nullptr) XFree(formats);
  return (X.bitsPerPixel == 16 || X.bitsPerPixel == 24 || X.bitsPerPixel == 32) && X.scanlinePad % 8 == 0 &&
         X.scanlinePad > 0;
}

}  // namespace

bool X11PresentOpen() {
  const X11State& s = X11();
  // A true- or direct-colour visual of 16, 24 or 32 bits a pixel.
  const int kind = s.visual->c_class;
  if (kind != TrueColor && kind != DirectColor) return false;
  X.display = s.display;
  if (!FindImageFormat(s.depth)) return false;
  X.window = s.window;
  X.visual = s.visual;
  X.depth = s.depth;
  if (!MakePieceImage()) return false;
  X.gc = XCreateGC(X.display, X.window, 0, nullptr);
  if (X.gc != nullptr) MakeBuffer();
  return X.gc != nullptr;
}

void X11PresentSettle() {
  if (Offered != nullptr) {
    XSetErrorHandler(HandlerBeforeOffer);
    shmctl(X.shmid, IPC_RMID, nullptr);  // gone once both sides let go, even after a crash
    if (AttachRefused) {
      shmdt(Offered);
    } else {
      X.shared = X.buffer = Offered;
    }
    Offered = nullptr;
  }
  if (X.buffer == nullptr) {
    X.plain.assign(kBufferBytes, 0);
    X.buffer = X.plain.data();
  }
}

bool X11PresentShares() { return X.shared != nullptr; }

namespace {

// Paints the spans into the window (the black bars too when `full`) and sends them on
// their way; it waits for the server only when the shared buffer is full, or more than
// half full once the picture is sent.
void ShowSpans(const X11State& s, std::span<const PictureSpan> spans, bool full) {
  if (full) FillBars(s);
  const AttributePixels& colours = MapPalette(X.visual);
  for (const PictureSpan& span : spans) {
    // A screen pixel may cover no window pixel at all in a small window.
    if (span.dx1 <= span.dx0 || span.dy1 <= span.dy0) continue;
    const size_t rowBytes = RowBytes(span.dx1 - span.dx0);
    for (int dy = span.dy0; dy < span.dy1;) {
      if (X.freeFrom + rowBytes > kBufferBytes) AwaitServerRead();
      const auto fit = static_cast<int>((kBufferBytes - X.freeFrom) / rowBytes);
      const int rows = std::min(fit, span.dy1 - dy);
      SendPiece(s, colours, span, dy, rows);
      dy += rows;
    }
  }
  // After a large picture the wait for the server comes at once, with the request
  // that sends it, so that the next one finds the whole buffer free and need not
  // stop half-way to wait.
  if (X.freeFrom > kBufferBytes / 2) {
    AwaitServerRead();
  } else {
    SendRequests();
  }
}

// Paints and sends the rectangles that changed (or everything).
void Show(const X11State& s, const ScreenRects& dirty) {
  const PictureSpans painted = SpansToPaint(s, dirty, s.fullRepaint);
  const std::span<const PictureSpan> shown(painted.spans.data(), painted.count);
  ShowSpans(s, shown, s.fullRepaint);
}

// The first picture's start (its first pixels on their way) and its end, on the
// real-time clock, for the window tests and the bench.
void TraceFirstPresent(const char* what) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "pixmora: first picture %s %lld.%09ld\n", what, static_cast<long long>(now.tv_sec),
               now.tv_nsec);
}

// The editor hides and shows the pointer around every drawing step; the window shows
// the state it is in when the program waits, so that it does not flicker.
void ShowPointer(X11State& s) {
  if (s.pointerVisible == s.pointerShown) return;
  XDefineCursor(s.display, s.window, s.pointerVisible ? s.pointer : s.noPointer);
  s.pointerShown = s.pointerVisible;
}

}  // namespace

bool X11IsShowing() {
  const X11State& s = X11();
  return s.mapped && !s.minimised;
}

void X11FitWindow(int w, int h) {
  X11State& s = X11();
  s.fullRepaint = true;
  if (FitWindowPicture(s, w, h)) X11FitPointer();
}

void X11Present() {
  X11State& s = X11();
  ShowPointer(s);
  // What changed stays marked on the screen until it is shown.
  if (!s.fullRepaint && !ScreenIsDirty()) return;
  const uint64_t now = X11NowMs();
  if (s.presented && MsUntilNextPicture(s.lastPresentMs, now, s.FramePeriodMs()) > 0) return;
  if (!X11IsShowing()) return;  // kept until the window shows again (it is then exposed)
  const bool traceFirst = !s.presented && s.traceFirstPresent;
  if (traceFirst) TraceFirstPresent("begins at");
  Show(s, ScreenTakeDirtyRects());
  s.fullRepaint = false;
  s.lastPresentMs = now;
  if (traceFirst) TraceFirstPresent("at");
  s.presented = true;
}

uint64_t X11MsUntilPresent() {
  const X11State& s = X11();
  if ((!s.fullRepaint && !ScreenIsDirty()) || !X11IsShowing()) return std::numeric_limits<uint64_t>::max();
  return MsUntilNextPicture(s.lastPresentMs, X11NowMs(), s.FramePeriodMs());
}

bool X11HasChangesToShow() {
  const X11State& s = X11();
  return (s.fullRepaint || ScreenIsDirty()) && X11IsShowing();
}

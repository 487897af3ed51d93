/*
 * Writes X protocol requests by hand into Xlib's output buffer. A request is built under the
 * display's lock: GetReq reserves its space, the fields are filled in, and SyncHandle runs after
 * the unlock, because in Xlib's synchronous mode it makes a round trip that takes the lock itself.
 * Building a request does not wait for an answer, so a refusal reaches the error handler later.
 * The opcode from X11ShmOpcode and an attached segment come before the first put-image.
 */
#include "platform/x11/x11_requests.h"

// Xlib's interface for extensions: the dpy's lock and the requests' buffer. It
// defines min and max as macros, so it comes after the standard headers.
#include <X11/Xlibint.h>
#undef min
#undef max
#include <X11/extensions/shmproto.h>

// Xlib's request macros (GetReq, SyncHandle) name the connection `dpy`.

int X11ShmOpcode(Display* dpy) {
  int opcode = 0, event = 0, error = 0;
  // 0 can stand for "none" because extensions' major opcodes start at 128.
  return XQueryExtension(dpy, "MIT-SHM", &opcode, &event, &error) ? opcode : 0;
}

void X11ShmAttach(Display* dpy, int opcode, XID segment, int shmid) {
  LockDisplay(dpy);
  xShmAttachReq* req = nullptr;
  GetReq(ShmAttach, req);
  // GetReq has put the request's own code here; an extension's request needs the major opcode
  // instead, or the server would read it as a core request.
  req->reqType = static_cast<CARD8>(opcode);
  req->shmReqType = X_ShmAttach;
  req->shmseg = static_cast<CARD32>(segment);
  req->shmid = static_cast<CARD32>(shmid);
  req->readOnly = True;
  UnlockDisplay(dpy);
  SyncHandle();
}

void X11ShmPutImage(Display* dpy, int opcode, Window window, GC gc, const XImage& image, XID segment,
                    uint32_t offset, int x, int y) {
  LockDisplay(dpy);
  // Cached changes of the GC go out first; this may add a request of its own, so it must come
  // before GetReq.
  FlushGC(dpy, gc);
  xShmPutImageReq* req = nullptr;
  GetReq(ShmPutImage, req);
  req->reqType = static_cast<CARD8>(opcode);
  req->shmReqType = X_ShmPutImage;
  req->drawable = static_cast<CARD32>(window);
  req->gc = static_cast<CARD32>(gc->gid);
  // The total size equals the piece's: the server works out the row length from this width, so the
  // rows must lie in the segment without a gap beyond the server's own padding.
  req->totalWidth = req->srcWidth = static_cast<CARD16>(image.width);
  req->totalHeight = req->srcHeight = static_cast<CARD16>(image.height);
  req->srcX = req->srcY = 0;
  req->dstX = static_cast<INT16>(x);
  req->dstY = static_cast<INT16>(y);
  req->depth = static_cast<CARD8>(image.depth);
  req->format = ZPixmap;
  // No event tells that the server has read the pixels; the caller needs a round trip before it
  // reuses them.
  req->sendEvent = False;
  req->shmseg = static_cast<CARD32>(segment);
  req->offset = offset;
  UnlockDisplay(dpy);
  SyncHandle();
}

Pixmap X11Bitmap(Display* dpy, Window window, const std::vector<uint8_t>& bits, int w, int h) {
  LockDisplay(dpy);
  xCreatePixmapReq* req = nullptr;
  GetReq(CreatePixmap, req);
  const Pixmap bitmap = XAllocID(dpy);
  req->pid = static_cast<CARD32>(bitmap);
  req->drawable = static_cast<CARD32>(window);
  req->width = static_cast<CARD16>(w);
  req->height = static_cast<CARD16>(h);
  req->depth = 1;
  UnlockDisplay(dpy);
  SyncHandle();
  // The GC is made for the bitmap, not the window, since it must match the depth of 1. A new
  // pixmap's contents are undefined, hence the fill with 0.
  GC gc = XCreateGC(dpy, bitmap, 0, nullptr);
  XSetForeground(dpy, gc, 0);
  XFillRectangle(dpy, bitmap, gc, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
  std::vector<XPoint> set;
  // For w = 12 a row takes 2 bytes, and pixel 10 is bit 2 of the second.
  const int rowBytes = (w + 7) / 8;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((bits[static_cast<size_t>(y * rowBytes + x / 8)] >> (x % 8) & 1) != 0) {
        set.push_back({static_cast<short>(x), static_cast<short>(y)});
      }
    }
  }
  XSetForeground(dpy, gc, 1);
  if (!set.empty()) XDrawPoints(dpy, bitmap, gc, set.data(), static_cast<int>(set.size()), CoordModeOrigin);
  XFreeGC(dpy, gc);
  return bitmap;
}

Cursor X11Cursor(Display* dpy, Pixmap source, Pixmap mask) {
  LockDisplay(dpy);
  xCreateCursorReq* req = nullptr;
  GetReq(CreateCursor, req);
  const Cursor cursor = XAllocID(dpy);
  req->cid = static_cast<CARD32>(cursor);
  req->source = static_cast<CARD32>(source);
  req->mask = static_cast<CARD32>(mask);
  req->foreRed = req->foreGreen = req->foreBlue = 0;
  req->backRed = req->backGreen = req->backBlue = 0xFFFF;
  // The hot spot is the top left pixel.
  req->x = req->y = 0;
  UnlockDisplay(dpy);
  SyncHandle();
  return cursor;
}

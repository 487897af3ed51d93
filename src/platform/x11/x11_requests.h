// Requests sent as the protocol spells them, where Xlib's functions for them would load
// libraries the window does not need: MIT-SHM's attach and put-image (which Xlib leaves
// to libXext, itself asking the server about its generic events first), and the
// bitmaps and the cursor of the pointer (for which Xlib loads libXcursor, libXrender
// and libXfixes and reads the desktop's cursor themes: some 8 ms of the start).
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

// The major opcode of MIT-SHM (one round trip); 0 when the server has none.
int X11ShmOpcode(Display* display);
// Attaches System V segment `shmid` as `segment` (from XAllocID), read-only for the
// server. A refusal arrives as an error.
void X11ShmAttach(Display* display, int opcode, XID segment, int shmid);
// Shows rows of `image` (its data at `offset` in the segment) at (x, y) of `window`.
void X11ShmPutImage(Display* display, int opcode, Window window, GC gc, const XImage& image, XID segment,
                    uint32_t offset, int x, int y);
// A bitmap of w x h with the bits of `bits` (rows padded to whole bytes, the first
// pixel in the lowest bit).
Pixmap X11Bitmap(Display* display, Window window, const std::vector<uint8_t>& bits, int w, int h);
// A cursor of two bitmaps: `source` set bits black, the rest of `mask` white.
Cursor X11Cursor(Display* display, Pixmap source, Pixmap mask);

// The picture sent straight to an X server's window, a band of rows at a time, where
// SDL runs the window on X11: SDL's window surface would keep a shared-memory copy of
// the whole window (about 5 MB at the default size) and wait for the server after
// every update, which is a second wake-up for each blink of the cursor.
#pragma once

#include <SDL.h>

#include <span>

#include "platform/sdl/sdl_internal.h"

// Takes over the presentation of `window` when its display is an X server with a
// true- or direct-colour visual of 16, 24 or 32 bits a pixel; false leaves it to
// SDL's surface.
bool X11PresentOpen(SDL_Window* window);
bool X11PresentActive();
// The server shares the buffer the pictures are painted in (it is on this machine).
bool X11PresentShares();

// Paints the picture spans into the window (the black bars too when `full`) and sends
// them on their way; it waits for the server only when the shared buffer is full, or
// more than half full once the picture is sent.
void X11PresentShow(const SdlState& s, std::span<const PictureSpan> spans, bool full);

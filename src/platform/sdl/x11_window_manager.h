// What the window manager of an X display does for the window, or whether there is
// one: its frame around the window and full screen.
// Elsewhere than on X11 these answer as a desktop with a window manager would.
#pragma once

#include <SDL.h>

// The frame the window manager will put around the unmapped `window`, in pixels:
// left + right and top + bottom; both 0 when there is no manager or it does not say
// (it is asked and waited for briefly).
struct FrameSize {
  int horizontal = 0;
  int vertical = 0;
};
FrameSize X11FrameOf(SDL_Window* window);

// Whether a window manager can make `window` cover the screen; without one nobody
// does, and SDL's attempt leaves the window at its size with a picture meant for the
// screen.
bool X11CanBeFullScreen(SDL_Window* window);

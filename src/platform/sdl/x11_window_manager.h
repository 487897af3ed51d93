// What the window manager of an X display does for the window, or whether there is
// one: its frame around the window, full screen, and the focus of the close question.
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

// Without a window manager no one gives the focus to a new window: from the start of
// this call to the end of FocusDialogsEnd, a window made transient for `window` (the
// close question's message box) gets the keyboard as soon as it is mapped.
void X11FocusDialogsBegin(SDL_Window* window);
void X11FocusDialogsEnd();

// The X connection's input, where SDL runs the window on X11: whether anything waits to
// be read, so that SDL's event pump (a round of locks and bookkeeping) is skipped
// while nothing does or only the pointer moved, and whether the window is unmapped,
// which SDL does not always tell. (x11_input.cpp also has the pointer's movement come
// as core events and keeps SDL from opening an input method.)
#pragma once

#include <SDL.h>

// Watches the connection of `window` when it is an X11 window, and has the pointer's
// movement over it come as core events.
void X11InputOpen(SDL_Window* window);
// False only when the connection is known to have nothing to read: no event in
// Xlib's queue, none behind it on the connection.
bool X11MayHaveInput();
// When Xlib's queue holds only the pointer's movement over the window, takes it all and
// gives the last place (true): SDL's pump is not needed for it. Otherwise gives SDL
// back the movement taken last (X11GiveBackMotion). For use while SDL's own queue is
// empty.
bool X11TakeMotion(int& x, int& y);
// Before any other pump of SDL's: SDL sees the movement the editor took, so that the
// place it gives the next button is where the pointer is.
void X11GiveBackMotion();
// Takes note of an X event SDL passed on: true when the window was mapped again.
bool X11HandleEvent(const SDL_SysWMmsg& msg);
// True while the window itself is unmapped (withdrawn, or by its window manager).
bool X11WindowUnmapped();

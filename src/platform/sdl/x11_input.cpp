// The X connection's input: whether anything waits to be read, and the input method
// the editor goes without.
#include "platform/sdl/x11_input.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

namespace {

Display* gDisplay = nullptr;

}  // namespace

void X11InputOpen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  gDisplay = info.info.x11.display;
}

// Xlib's queue first; then what arrived on the connection (read without waiting, into
// the queue, where SDL's pump finds it).
bool X11MayHaveInput() {
  if (gDisplay == nullptr) return true;
  return XEventsQueued(gDisplay, QueuedAfterReading) > 0;
}

// The editor takes keys and DOS names only: printable ASCII as text, the rest as key
// events. An input method would compose characters the PC's keyboard cannot type, and
// opening one costs Xlib the parse of the locale's Compose table (over 5,000 lines in
// a UTF-8 locale: 10-15 ms of the start). SDL opens one itself while it starts; this
// definition stands in for Xlib's, so SDL finds none, as under a locale that Xlib does
// not support, and takes the keys' text from XLookupString.
extern "C" XIM XOpenIM(Display* /*display*/, XrmDatabase /*database*/, char* /*name*/, char* /*className*/) {
  return nullptr;
}

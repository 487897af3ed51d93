// The X connection's input: whether anything waits to be read, the core events of the
// pointer's movement the editor takes, and the input method it goes without.
#include "platform/sdl/x11_input.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/extensions/XInput2.h>

namespace {

Display* gDisplay = nullptr;

// SDL asks for the pointer's movement (with the touches) as XInput2 events, which the
// server then sends instead of the core ones: 136 bytes each, and Xlib allocates and
// converts every one. The core event tells the editor all it uses of a movement (the
// pointer's place) in 32 bytes: the movement is taken out of the XInput2 selection,
// the rest of it (the touches) stays as SDL made it.
void TakeCoreMotion(Window window) {
  int opcode = 0, event = 0, error = 0;
  if (!XQueryExtension(gDisplay, "XInputExtension", &opcode, &event, &error)) return;
  int count = 0;
  XIEventMask* masks = XIGetSelectedEvents(gDisplay, window, &count);
  if (masks == nullptr) return;
  for (int i = 0; i < count; ++i) {
    if (masks[i].mask_len * 8 > XI_Motion) XIClearMask(masks[i].mask, XI_Motion);
  }
  XISelectEvents(gDisplay, window, masks, count);
  XFree(masks);
}

}  // namespace

void X11InputOpen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  gDisplay = info.info.x11.display;
  TakeCoreMotion(info.info.x11.window);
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

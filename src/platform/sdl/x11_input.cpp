// The X connection's input: whether anything waits to be read, whether the window is
// unmapped, the core events of the pointer's movement the editor takes (itself, while
// nothing else waits), and the input method it goes without.
#include "platform/sdl/x11_input.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/extensions/XInput2.h>

// Xlib's interface for extensions: its event queue and the display's lock. It defines
// min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace {

Display* gDisplay = nullptr;
Window gWindow = 0;
bool gUnmapped = false;
// The pointer's last movement the editor took out of Xlib's queue itself, not yet seen
// by SDL.
XEvent gTakenMotion{};
bool gMotionTaken = false;

bool IsOwnMotion(const _XQEvent* queued) {
  return queued != nullptr && queued->event.type == MotionNotify && queued->event.xmotion.window == gWindow;
}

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

// Of the X connection's own events SDL passes on, only the window's mapping and
// unmapping are kept (X11HandleEvent): the rest, one behind nearly every event of
// SDL's own, would only lengthen the queue.
int KeepWindowMapping(void* /*userdata*/, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT) return 1;
  const XEvent& x = event->syswm.msg->msg.x11.event;
  return (x.type == MapNotify || x.type == UnmapNotify) && x.xany.window == gWindow ? 1 : 0;
}

}  // namespace

void X11InputOpen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  gDisplay = info.info.x11.display;
  gWindow = info.info.x11.window;
  TakeCoreMotion(gWindow);
  // The window's mapping and unmapping come to the editor too (X11HandleEvent).
  SDL_SetEventFilter(&KeepWindowMapping, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

// SDL takes an unmap followed by a reparent that carry the same request number for the
// window manager taking the window into a frame of its own, and lets the unmap pass
// unseen. But a window manager lets go of a window another client unmapped (withdrew)
// in just that way, whenever the editor sent nothing in between: the window would
// stay "shown" to SDL while nothing of it can be seen. The server says which it was.
bool X11HandleEvent(const SDL_SysWMmsg& msg) {
  if (msg.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = msg.msg.x11.event;
  if (event.type == MapNotify && event.xmap.window == gWindow) {
    const bool wasUnmapped = gUnmapped;
    gUnmapped = false;
    return wasUnmapped;
  }
  if (event.type == UnmapNotify && event.xunmap.window == gWindow) {
    XWindowAttributes attributes;
    gUnmapped = XGetWindowAttributes(gDisplay, gWindow, &attributes) != 0 &&
                attributes.map_state == IsUnmapped;
  }
  return false;
}

bool X11WindowUnmapped() { return gUnmapped; }

// Xlib's queue first; then what arrived on the connection (read without waiting, into
// the queue, where SDL's pump finds it).
bool X11MayHaveInput() {
  if (gDisplay == nullptr) return true;
  return XEventsQueued(gDisplay, QueuedAfterReading) > 0;
}

// A pointer moved over the window sends some 125 movements a second, several to each
// look. SDL would make an event of each, with its locks and allocations, and end its
// pump by reading the connection twice more. While Xlib's queue holds nothing but
// movement, the editor takes the last place itself and SDL's pump is not needed.
bool X11TakeMotion(int& x, int& y) {
  if (gDisplay == nullptr) return false;
  LockDisplay(gDisplay);
  bool onlyMotion = gDisplay->head != nullptr;
  for (const _XQEvent* queued = gDisplay->head; onlyMotion && queued != nullptr; queued = queued->next) {
    onlyMotion = IsOwnMotion(queued);
  }
  if (onlyMotion) {
    gTakenMotion = gDisplay->tail->event;
    gMotionTaken = true;
    while (gDisplay->head != nullptr) _XDeq(gDisplay, nullptr, gDisplay->head);
  }
  UnlockDisplay(gDisplay);
  if (onlyMotion) {
    x = gTakenMotion.xmotion.x;
    y = gTakenMotion.xmotion.y;
    return true;
  }
  X11GiveBackMotion();
  return false;
}

// SDL gives a button the place of the last movement it saw: before its pump, it sees
// the movement the editor took, ahead of everything that came after it.
void X11GiveBackMotion() {
  if (!gMotionTaken) return;
  gMotionTaken = false;
  XPutBackEvent(gDisplay, &gTakenMotion);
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

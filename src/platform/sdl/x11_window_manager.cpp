// The window manager of an X display, as the window needs it: the frame it will draw
// (so that the first size fits the screen with the title bar) and whether it makes
// windows full screen.
#include "platform/sdl/x11_window_manager.h"

// Before Xlib, whose macros (None, Bool) would change the back-end's names.
#include "platform/sdl/x11_errors.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace {

struct X11Handle {
  Display* display = nullptr;
  Window window = 0;
};

X11Handle HandleOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return {};
  }
  return {info.info.x11.display, info.info.x11.window};
}

// The 32-bit items of a property of `window` (at most `most`); their count.
unsigned long ReadProperty(Display* display, Window window, const char* name, Atom type, long most, long* items) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, name, False);
  if (XGetWindowProperty(display, window, property, 0, most, False, type, &actualType, &format, &count, &after,
                         &data) != Success) {
    return 0;
  }
  if (actualType != type || format != 32) count = 0;
  // Xlib hands 32-bit items over as longs.
  for (unsigned long i = 0; i < count; ++i) items[i] = reinterpret_cast<long*>(data)[i];
  if (data != nullptr) XFree(data);
  return count;
}

// Whether a window manager that follows the desktop conventions runs and names
// `feature` among what it supports.
bool ManagerSupports(Display* display, const char* feature) {
  const Window root = DefaultRootWindow(display);
  long check = 0;
  if (ReadProperty(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1, &check) != 1) return false;
  constexpr long kMost = 512;
  long supported[kMost];
  const unsigned long count = ReadProperty(display, root, "_NET_SUPPORTED", XA_ATOM, kMost, supported);
  const auto wanted = static_cast<long>(XInternAtom(display, feature, False));
  for (unsigned long i = 0; i < count; ++i) {
    if (supported[i] == wanted) return true;
  }
  return false;
}

}  // namespace

FrameSize X11FrameOf(SDL_Window* window) {
  const X11Handle x = HandleOf(window);
  if (x.display == nullptr || !ManagerSupports(x.display, "_NET_REQUEST_FRAME_EXTENTS")) return {};
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = x.window;
  request.xclient.message_type = XInternAtom(x.display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(x.display, DefaultRootWindow(x.display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &request);
  // The manager answers by setting the window's property: left, right, top, bottom. It
  // comes within a millisecond or two; a manager slowed down by a busy machine is given
  // a second by the clock, however few looks that leaves.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < giveUp) {
    XSync(x.display, False);
    long extents[4] = {};
    if (ReadProperty(x.display, x.window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4, extents) == 4) {
      return {static_cast<int>(extents[0] + extents[1]), static_cast<int>(extents[2] + extents[3])};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return {};
}

bool X11CanBeFullScreen(SDL_Window* window) {
  const X11Handle x = HandleOf(window);
  return x.display == nullptr || ManagerSupports(x.display, "_NET_WM_STATE_FULLSCREEN");
}

// The window manager of an X display, as the window needs it: the frame it will draw
// (so that the first size fits the screen with the title bar), whether it makes
// windows full screen, and the focus of a dialog where there is no manager at all.
#include "platform/sdl/x11_window_manager.h"

// Before Xlib, whose macros (None, Bool) would change the back-end's names.
#include "platform/sdl/x11_errors.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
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

bool HasManager(Display* display) {
  long check = 0;
  return ReadProperty(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1, &check) == 1;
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
  // The manager answers by setting the window's property: left, right, top, bottom.
  for (int tries = 0; tries < 200; ++tries) {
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

namespace {

// The thread that gives a dialog the focus, on its own connection to the server.
struct DialogFocus {
  std::thread thread;
  std::atomic<bool> stop{false};
  X11Handle owner;
};
DialogFocus Focus;

// A mapped top-level window transient for `owner`; 0 when there is none yet.
Window FindDialog(Display* display, Window owner) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    Window transientFor = 0;
    XWindowAttributes attributes{};
    if (XGetTransientForHint(display, children[i], &transientFor) == 0 || transientFor != owner) continue;
    if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable) {
      found = children[i];
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

void FocusTheDialog(Display* display, Window owner) {
  for (int tries = 0; tries < 500 && !Focus.stop; ++tries) {
    const Window dialog = FindDialog(display, owner);
    if (dialog != 0) {
      XSetInputFocus(display, dialog, RevertToParent, CurrentTime);
      XSync(display, False);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

void X11FocusDialogsBegin(SDL_Window* window) {
  const X11Handle x = HandleOf(window);
  if (x.display == nullptr || HasManager(x.display) || Focus.thread.joinable()) return;
  Display* own = XOpenDisplay(DisplayString(x.display));
  if (own == nullptr) return;
  // Windows of other clients may vanish while this connection looks at them.
  X11IgnoreErrorsOf(own);
  Focus.stop = false;
  Focus.owner = x;
  Focus.thread = std::thread([own, owner = x.window] {
    FocusTheDialog(own, owner);
    X11IgnoreErrorsOf(nullptr);
    XCloseDisplay(own);
  });
}

void X11FocusDialogsEnd() {
  if (!Focus.thread.joinable()) return;
  Focus.stop = true;
  Focus.thread.join();
  // The dialog's focus went back to the screen: the window takes it again.
  XSetInputFocus(Focus.owner.display, Focus.owner.window, RevertToParent, CurrentTime);
  XFlush(Focus.owner.display);
}

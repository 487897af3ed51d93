// The X display's back-end: one connection, its atoms fetched in one round trip, the
// window made at its first size, and the shared window waits given Xlib's events, the
// clock and the pictures.
#include "platform/x11/x11_window.h"

#include "platform/backend.h"
#include "platform/bios/mouse_driver.h"
#include "platform/bios/pointer_shape.h"
#include "platform/cannot_fail.h"
#include "platform/host/journal_file.h"
#include "platform/x11/x11_internal.h"
#include "platform/x11/x11_requests.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace {

constexpr std::array<const char*, kX11AtomCount> kAtomNames{
    "WM_PROTOCOLS",
    "WM_DELETE_WINDOW",
    "_NET_WM_NAME",
    "UTF8_STRING",
    "_NET_WM_PID",
    "_NET_WM_STATE",
    "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_STATE_HIDDEN",
    "_NET_SUPPORTING_WM_CHECK",
    "_NET_SUPPORTED",
    "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_FRAME_EXTENTS",
    "_NET_WORKAREA",
    "XdndAware",
    "XdndEnter",
    "XdndPosition",
    "XdndStatus",
    "XdndLeave",
    "XdndDrop",
    "XdndFinished",
    "XdndSelection",
    "XdndActionCopy",
    "XdndTypeList",
    "text/uri-list",
    "PIXMORA_DROPPED",
};

uint64_t NowUs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1'000'000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
}

// The clock starts with the program.
uint64_t StartUs = NowUs();

int OnDisplayLost(Display* /*display*/) { X11LostDisplay("the connection to the display was lost"); }

int OnRequestRefused(Display* /*display*/, XErrorEvent* e) {
  char what[160];
  std::snprintf(what, sizeof what,
                "the display refused to draw (X error %u on request %u.%u for resource 0x%lx; "
                "was the window destroyed?)",
                e->error_code, e->request_code, e->minor_code, e->resourceid);
  X11LostDisplay(what);
}

}  // namespace

// The items of a property of 32-bit items (at most `most`); their count.
unsigned long X11ReadProperty(Window window, Atom property, Atom type, long most, long* items) {
  X11State& s = X11();
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(s.display, window, property, 0, most, False, type, &actualType, &format, &count, &after,
                         &data) != Success) {
    return 0;
  }
  if (actualType != type || format != 32) count = 0;
  // Xlib hands 32-bit items over as longs.
  for (unsigned long i = 0; i < count; ++i) items[i] = reinterpret_cast<long*>(data)[i];
  if (data != nullptr) XFree(data);
  return count;
}

namespace {

// Whether a window manager that follows the desktop conventions runs, and what it
// supports of what the window asks for (at least one round trip).
void AskTheManager() {
  X11State& s = X11();
  long check = 0;
  s.hasManager = X11ReadProperty(s.root, s.atoms[kNetSupportingWmCheck], XA_WINDOW, 1, &check) == 1;
  if (!s.hasManager) return;
  constexpr long kMost = 512;
  long supported[kMost];
  const unsigned long count = X11ReadProperty(s.root, s.atoms[kNetSupported], XA_ATOM, kMost, supported);
  for (unsigned long i = 0; i < count; ++i) {
    const auto atom = static_cast<Atom>(supported[i]);
    if (atom == s.atoms[kNetWmStateFullscreen]) s.managerFullScreen = true;
    if (atom == s.atoms[kNetRequestFrameExtents]) s.managerFrameExtents = true;
  }
}

struct Area {
  int x = 0, y = 0, w = 0, h = 0;
};

// The part of the screen windows may use: the manager's work area (without panels),
// else the whole screen.
Area UsableArea() {
  X11State& s = X11();
  const int screen = DefaultScreen(s.display);
  Area area{0, 0, DisplayWidth(s.display, screen), DisplayHeight(s.display, screen)};
  long work[4] = {};
  if (s.hasManager && X11ReadProperty(s.root, s.atoms[kNetWorkarea], XA_CARDINAL, 4, work) == 4 && work[2] > 0 &&
      work[3] > 0) {
    area = {static_cast<int>(work[0]), static_cast<int>(work[1]), static_cast<int>(work[2]),
            static_cast<int>(work[3])};
  }
  return area;
}

// The frame the manager will put around the unmapped window (left + right, top +
// bottom); none when it does not say within a moment.
PictureRect FrameOf() {
  X11State& s = X11();
  if (!s.managerFrameExtents) return {0, 0, 0, 0};
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = s.window;
  request.xclient.message_type = s.atoms[kNetRequestFrameExtents];
  request.xclient.format = 32;
  XSendEvent(s.display, s.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XFlush(s.display);
  // The manager answers by setting the window's property: left, right, top, bottom. It
  // comes within a millisecond or two; a manager slowed down by a busy machine is given a
  // second (with 200 ms the window opened without room for its frame under load).
  const uint64_t until = NowUs() + 1'000'000;
  for (uint64_t now = NowUs(); now < until; now = NowUs()) {
    XEvent event;
    if (XCheckTypedWindowEvent(s.display, s.window, PropertyNotify, &event)) {
      if (event.xproperty.atom != s.atoms[kNetFrameExtents]) continue;
      long extents[4] = {};
      if (X11ReadProperty(s.window, s.atoms[kNetFrameExtents], XA_CARDINAL, 4, extents) != 4) break;
      return {0, 0, static_cast<int>(extents[0] + extents[1]), static_cast<int>(extents[2] + extents[3])};
    }
    pollfd connection{ConnectionNumber(s.display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>((until - now + 999) / 1000));
  }
  return {0, 0, 0, 0};
}

// The window, unseen, at the largest first size; the window manager's hints.
bool MakeWindow() {
  X11State& s = X11();
  const int screen = DefaultScreen(s.display);
  s.visual = DefaultVisual(s.display, screen);
  s.depth = DefaultDepth(s.display, screen);
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = 0;  // None: the window paints its bars itself
  attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                          ExposureMask | StructureNotifyMask | PropertyChangeMask;
  s.window = XCreateWindow(s.display, s.root, 0, 0, kLargestFirstWindowW, kLargestFirstWindowH, 0, s.depth,
                           InputOutput, s.visual, CWBackPixmap | CWEventMask, &attributes);
  if (s.window == 0) return false;
  XStoreName(s.display, s.window, "Pixmora");
  constexpr char kTitle[] = "Pixmora";
  XChangeProperty(s.display, s.window, s.atoms[kNetWmName], s.atoms[kUtf8String], 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(kTitle), sizeof kTitle - 1);
  const long pid = getpid();
  XChangeProperty(s.display, s.window, s.atoms[kNetWmPid], XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  XClassHint classHint{const_cast<char*>("pixmora"), const_cast<char*>("pixmora")};
  XSetClassHint(s.display, s.window, &classHint);
  XWMHints wmHints{};
  wmHints.flags = InputHint | StateHint;
  wmHints.input = True;
  wmHints.initial_state = NormalState;
  XSetWMHints(s.display, s.window, &wmHints);
  XSetWMProtocols(s.display, s.window, &s.atoms[kWmDeleteWindow], 1);
  X11DropInit();
  return true;
}

// The first size: the largest that fits the usable part of the screen with the frame
// the window manager will put around it, centred on the screen.
void FitFirstSize() {
  X11State& s = X11();
  const Area usable = UsableArea();
  const PictureRect frame = FrameOf();
  const PictureRect size = FirstWindowSize(usable.w, usable.h, frame.w, frame.h);
  const int screen = DefaultScreen(s.display);
  const int x = (DisplayWidth(s.display, screen) - size.w) / 2;
  const int y = (DisplayHeight(s.display, screen) - size.h) / 2;
  XMoveResizeWindow(s.display, s.window, x, y, static_cast<unsigned>(size.w), static_cast<unsigned>(size.h));
  XSizeHints hints{};
  hints.flags = PPosition | PSize | PMinSize;
  hints.x = x;
  hints.y = y;
  hints.width = size.w;
  hints.height = size.h;
  hints.min_width = kSmallestWindowW;
  hints.min_height = kSmallestWindowH;
  XSetWMNormalHints(s.display, s.window, &hints);
  X11FitWindow(size.w, size.h);
}

// A pointer that shows nothing, for while the driver's pointer is hidden.
Cursor MakeNoPointer() {
  X11State& s = X11();
  const Pixmap bits = X11Bitmap(s.display, s.window, {0}, 1, 1);
  const Cursor none = X11Cursor(s.display, bits, bits);
  XFreePixmap(s.display, bits);
  return none;
}

void ShowPointer(bool visible) { X11().pointerVisible = visible; }

void CloseWindow() {
  X11State& s = X11();
  if (s.display == nullptr) return;
  XSetIOErrorHandler(nullptr);
  XSetErrorHandler(nullptr);
  XDestroyWindow(s.display, s.window);
  XFlush(s.display);
}

void StartWaits() {
  WindowWaitsStart({
      .nowUs = [] { return NowUs() - StartUs; },
      .nowMs = X11NowMs,
      .pollEvents = X11PollEvents,
      .waitForEvents = X11WaitForEvents,
      .present = X11Present,
      .msUntilPresent = X11MsUntilPresent,
      .hasChangesToShow = X11HasChangesToShow,
      .isShowing = X11IsShowing,
      .lastPresentMs = [] { return X11().lastPresentMs; },
      .refreshPeriodUs = [] { return X11().refreshPeriodUs; },
      .showPointer = ShowPointer,
      .takeCloseRequest = [] { return std::exchange(X11().closeAsked, false); },
      .close = CloseWindow,
  });
}

}  // namespace

X11State& X11() {
  static X11State state;
  return state;
}

uint64_t X11NowMs() { return (NowUs() - StartUs) / 1000; }

void X11LostDisplay(const char* what) {
  if (JournalWorkIsKept()) {
    std::fprintf(stderr, "pixmora: %s; the program ends (unsaved work is kept and offered at the next start)\n", what);
  } else {
    std::fprintf(stderr, "pixmora: %s; the program ends (what was not saved is lost)\n", what);
  }
  std::fflush(stderr);
  _exit(1);  // nothing may talk to the display any more
}

bool X11OpenWindow(std::string& error) {
  X11State& s = X11();
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') {
    error = "no X display (DISPLAY is not set)";
    return false;
  }
  s.display = XOpenDisplay(name);
  if (s.display == nullptr) {
    error = std::string("cannot open the X display \"") + name + "\"";
    return false;
  }
  s.root = DefaultRootWindow(s.display);
  XInternAtoms(s.display, const_cast<char**>(kAtomNames.data()), kX11AtomCount, False, s.atoms.data());
  if (!MakeWindow() || !X11PresentOpen()) {
    if (s.window != 0) XDestroyWindow(s.display, s.window);
    XCloseDisplay(s.display);
    s = X11State{};
    error = "the X display shows no true-colour pictures of 16, 24 or 32 bits a pixel";
    return false;
  }
  StartWaits();
  // The window manager's answer is the round trip after which the server has refused
  // the shared memory, or not.
  AskTheManager();
  X11PresentSettle();
  XSetIOErrorHandler(&OnDisplayLost);
  XSetErrorHandler(&OnRequestRefused);
  FitFirstSize();
  s.noPointer = MakeNoPointer();
  s.traceFirstPresent = std::getenv("PIXMORA_TRACE_FIRST_PRESENT") != nullptr;
  if (s.traceFirstPresent) {
    std::fprintf(stderr, "pixmora: pictures go straight to the X server, %s\n",
                 X11PresentShares() ? "in memory shared with it" : "through the connection");
  }
  XMapWindow(s.display, s.window);
  XFlush(s.display);
  CannotFail(BackendStartTimeOfDay());  // read once now, so that the start of the clock is fixed
  // The system pointer shows only while the driver's pointer is visible (after its
  // reset and a show); until then, as under DOS, there is none.
  BackendShowPointer(MouseDriverPointerVisible());
  return true;
}

void X11FitPointer() {
  X11State& s = X11();
  // Whole window pixels per screen pixel, as near the picture's scale as they come.
  const int sx = std::max(1, (s.picture.w + kScreenWidthPx / 2) / kScreenWidthPx);
  const int sy = std::max(1, (s.picture.h + kScreenHeightPx / 2) / kScreenHeightPx);
  if (sx == s.pointerScaleX && sy == s.pointerScaleY) return;
  const PointerShape shape = MakePointerShapeLsbFirst(sx, sy);
  const Pixmap black = X11Bitmap(s.display, s.window, shape.black, shape.w, shape.h);
  const Pixmap mask = X11Bitmap(s.display, s.window, shape.mask, shape.w, shape.h);
  const Cursor pointer = X11Cursor(s.display, black, mask);
  XFreePixmap(s.display, black);
  XFreePixmap(s.display, mask);
  if (s.pointer != 0) XFreeCursor(s.display, s.pointer);
  s.pointer = pointer;
  s.pointerScaleX = sx;
  s.pointerScaleY = sy;
  if (s.pointerShown) XDefineCursor(s.display, s.window, s.pointer);
}

void X11ToggleFullScreen() {
  X11State& s = X11();
  // Without a window manager no one makes the window cover the screen: it stays as it is.
  if (!s.managerFullScreen) return;
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = s.window;
  request.xclient.message_type = s.atoms[kNetWmState];
  request.xclient.format = 32;
  request.xclient.data.l[0] = 2;  // _NET_WM_STATE_TOGGLE: the manager knows the state
  request.xclient.data.l[1] = static_cast<long>(s.atoms[kNetWmStateFullscreen]);
  request.xclient.data.l[3] = 1;  // an application's request
  XSendEvent(s.display, s.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XFlush(s.display);
}

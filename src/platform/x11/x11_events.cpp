// The window's events: keys become the keyboard's key strings, button presses and
// movement go to the mouse driver, the window's size and mapping change the picture,
// and closing the window is noted for the editor, which asks first.
#include "platform/backend.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/mouse_driver.h"
#include "platform/x11/x11_internal.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

// Keys that send no text. Printable keys (Space too) type their character instead,
// with its case and shift. The keypad's arrows and Insert come as these only with Num
// Lock off (with it on they type digits).
struct KeyMapping {
  KeySym sym;
  const std::string* key;
};

const std::array<KeyMapping, 17> kKeyMappings{{
    {XK_Return, &kKeyEnter},
    {XK_KP_Enter, &kKeyEnter},
    {XK_Escape, &kKeyEsc},
    {XK_Tab, &kKeyTab},
    {XK_ISO_Left_Tab, &kKeyTab},
    {XK_KP_Tab, &kKeyTab},
    {XK_BackSpace, &kKeyBackspace},
    {XK_Up, &kKeyUp},
    {XK_Down, &kKeyDown},
    {XK_Left, &kKeyLeft},
    {XK_Right, &kKeyRight},
    {XK_Insert, &kKeyInsert},
    {XK_KP_Up, &kKeyUp},
    {XK_KP_Down, &kKeyDown},
    {XK_KP_Left, &kKeyLeft},
    {XK_KP_Right, &kKeyRight},
    {XK_KP_Insert, &kKeyInsert},
}};

// Alt+Enter, as DOS windows had it, and F11, as browsers have it.
bool IsFullScreenKey(KeySym sym, unsigned state) {
  if (sym == XK_F11) return true;
  return (sym == XK_Return || sym == XK_KP_Enter) && (state & Mod1Mask) != 0;
}

// Ctrl+letter types the letter's control code, 1 ... 26, as on the PC (Ctrl+Z is 26).
// With Alt too (AltGr on some layouts) it is no control key.
bool PushControlCode(XKeyEvent& event) {
  if ((event.state & ControlMask) == 0 || (event.state & Mod1Mask) != 0) return false;
  const KeySym letter = XLookupKeysym(&event, 0);
  if (letter < XK_a || letter > XK_z) return false;
  KeyboardPush(std::string(1, static_cast<char>(letter - XK_a + 1)));
  return true;
}

// The window system repeats a held key faster than the main loop reads keys (about 25
// a second against 16): the type-ahead buffer would fill, and the cursor would run on
// for a second after the key was let go. A repeat is taken only while no key waits, so
// a held key goes as fast as the program reads it and stops with its release; keys
// pressed one by one are all kept. The server sends a repeat as a release and a press
// of the same key at the same time.
bool IsRepeatRelease(Display* display, const XKeyEvent& release) {
  if (XEventsQueued(display, QueuedAfterReading) == 0) return false;
  XEvent next;
  XPeekEvent(display, &next);
  return next.type == KeyPress && next.xkey.keycode == release.keycode && next.xkey.time == release.time;
}

bool NextPressRepeats = false;

void HandleKeyPress(XKeyEvent& event) {
  const bool repeat = NextPressRepeats;
  NextPressRepeats = false;
  if (repeat && KeyboardHasKey()) return;
  char text[16];
  KeySym sym = 0;
  const int length = XLookupString(&event, text, sizeof text, &sym, nullptr);
  if (IsFullScreenKey(sym, event.state)) {
    if (!repeat) X11ToggleFullScreen();
    return;
  }
  if (PushControlCode(event)) return;
  for (const KeyMapping& mapping : kKeyMappings) {
    if (mapping.sym != sym) continue;
    KeyboardPush(*mapping.key);
    return;
  }
  // The PC's keys type ASCII; other characters have no key on it.
  for (int i = 0; i < length; ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    if (code >= 32 && code < 127) KeyboardPush(std::string(1, text[i]));
  }
}

void HandleButton(const XButtonEvent& event) {
  int button = -1;
  if (event.button == Button1) button = 0;
  if (event.button == Button3) button = 1;
  if (event.button == Button2) button = 2;
  if (button < 0) return;
  const X11State& s = X11();
  if (event.type == ButtonRelease) {
    // Let go anywhere, over the bars too: the stroke it ends stops at the screen's edge.
    const ScreenPoint point = WindowToScreenClamped(s.picture, event.x, event.y);
    MouseDriverRecordRelease(button, point.x, point.y);
    return;
  }
  // A press on the black bars hits no screen pixel.
  const auto point = WindowToScreen(s.picture, event.x, event.y);
  if (point) MouseDriverRecordPress(button, point->x, point->y, true);
}

void HandleMotion(int x, int y) {
  const ScreenPoint point = WindowToScreenClamped(X11().picture, x, y);
  MouseDriverMoveTo(point.x, point.y);
}

void HandleClientMessage(const XClientMessageEvent& event) {
  X11State& s = X11();
  X11HandleDropMessage(event);
  if (event.message_type != s.atoms[kWmProtocols] || event.format != 32) return;
  // The editor asks at its next pass, in its own pop-up.
  if (static_cast<Atom>(event.data.l[0]) == s.atoms[kWmDeleteWindow]) s.closeAsked = true;
}

// A window manager may keep a minimised window mapped (for its previews): it says so in
// the window's state, and the window then rests as if unmapped.
void NoteWindowState() {
  X11State& s = X11();
  constexpr long kMost = 16;
  long state[kMost];
  const unsigned long count = X11ReadProperty(s.window, s.atoms[kNetWmState], XA_ATOM, kMost, state);
  const bool minimised = std::find(state, state + count, static_cast<long>(s.atoms[kNetWmStateHidden])) != state + count;
  if (s.minimised && !minimised) s.fullRepaint = true;
  s.minimised = minimised;
}

WindowEvents HandleEvent(XEvent& event) {
  X11State& s = X11();
  if (event.xany.window != s.window) return WindowEvents::Nothing;
  switch (event.type) {
    case KeyPress:
      HandleKeyPress(event.xkey);
      break;
    case KeyRelease:
      NextPressRepeats = IsRepeatRelease(s.display, event.xkey);
      break;
    case ButtonPress:
    case ButtonRelease:
      HandleButton(event.xbutton);
      break;
    case MotionNotify:
      HandleMotion(event.xmotion.x, event.xmotion.y);
      return WindowEvents::MotionOnly;
    case ConfigureNotify:
      if (event.xconfigure.width == s.windowW && event.xconfigure.height == s.windowH) return WindowEvents::Nothing;
      X11FitWindow(event.xconfigure.width, event.xconfigure.height);
      break;
    case Expose:
      if (event.xexpose.count == 0) s.fullRepaint = true;
      break;
    case MapNotify:
      s.mapped = true;
      s.fullRepaint = true;
      break;
    case UnmapNotify:
      s.mapped = false;
      break;
    case ClientMessage:
      HandleClientMessage(event.xclient);
      break;
    case PropertyNotify:
      if (event.xproperty.atom != s.atoms[kNetWmState]) return WindowEvents::Nothing;
      NoteWindowState();
      break;
    case SelectionNotify:
      X11HandleDropSelection(event.xselection);
      break;
    default:
      return WindowEvents::Nothing;  // the connection's own (reparenting, properties)
  }
  return WindowEvents::Other;
}

}  // namespace

WindowEvents X11PollEvents() {
  Display* display = X11().display;
  WindowEvents seen = WindowEvents::Nothing;
  // Of a run of movement only where the pointer ended up matters: a press carries its
  // own place.
  bool moved = false;
  int lastX = 0, lastY = 0;
  while (XEventsQueued(display, QueuedAfterReading) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MotionNotify && event.xmotion.window == X11().window) {
      moved = true;
      lastX = event.xmotion.x;
      lastY = event.xmotion.y;
      seen = std::max(seen, WindowEvents::MotionOnly);
      continue;
    }
    // Before the picture may move in the window, and before a button goes down or up
    // (a stroke follows the pointer up to its release).
    if (moved && (event.type == ConfigureNotify || event.type == ButtonPress || event.type == ButtonRelease)) {
      HandleMotion(lastX, lastY);
      moved = false;
    }
    seen = std::max(seen, HandleEvent(event));
  }
  if (moved) HandleMotion(lastX, lastY);
  return seen;
}

WindowEvents X11WaitForEvents(uint64_t ms) {
  Display* display = X11().display;
  if (XEventsQueued(display, QueuedAfterFlush) == 0) {
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    if (poll(&connection, 1, static_cast<int>(ms)) <= 0) return WindowEvents::Nothing;
  }
  return X11PollEvents();
}

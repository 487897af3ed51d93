// State and procedures shared by the files of the X display's back-end.
#pragma once

// Xlib's macros (None, Bool, Status) would change the names of what comes after it:
// the editor's headers come first.
#include "platform/ega/window_picture.h"
#include "platform/pacing/window_waits.h"

#include <X11/Xlib.h>

#include <array>
#include <cstdint>

// The atoms the window uses, fetched in one round trip at the start.
enum X11AtomName {
  kWmProtocols,
  kWmDeleteWindow,
  kNetWmName,
  kUtf8String,
  kNetWmPid,
  kNetWmState,
  kNetWmStateFullscreen,
  kNetWmStateHidden,
  kNetSupportingWmCheck,
  kNetSupported,
  kNetRequestFrameExtents,
  kNetFrameExtents,
  kNetWorkarea,
  kXdndAware,
  kXdndEnter,
  kXdndPosition,
  kXdndStatus,
  kXdndLeave,
  kXdndDrop,
  kXdndFinished,
  kXdndSelection,
  kXdndActionCopy,
  kXdndTypeList,
  kTextUriList,
  kPixmoraDropped,
  kX11AtomCount
};

struct X11State : WindowPicture {
  Display* display = nullptr;
  Window root = 0;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  std::array<Atom, kX11AtomCount> atoms{};
  bool hasManager = false;          // a window manager that follows the desktop conventions runs
  bool managerFullScreen = false;   // ... and makes windows cover the screen
  bool managerFrameExtents = false; // ... and tells the frame it puts around a window
  bool fullRepaint = true;          // the whole window must be painted (start, resize, expose)
  bool mapped = false;              // the window is mapped
  bool minimised = false;           // the window manager says it is hidden (it may stay mapped)
  bool closeAsked = false;  // the window's close was asked and the editor has not seen it
  uint64_t lastPresentMs = 0;
  bool pointerVisible = false;  // what the mouse driver wants
  bool pointerShown = true;     // what the window shows (the server's arrow at first)
  Cursor pointer = 0;           // the driver's arrow at the picture's scale
  Cursor noPointer = 0;
  int pointerScaleX = 0, pointerScaleY = 0;
  uint64_t refreshPeriodUs = 16667;  // one refresh of the display
  uint64_t FramePeriodMs() const { return refreshPeriodUs / 1000; }
  bool presented = false;  // the first picture was shown
  bool traceFirstPresent = false;
};

X11State& X11();

// x11_backend.cpp: the clock; the pointer's arrow follows the picture's scale; F11 and
// Alt+Enter switch between the window and full screen; the display is gone (a message
// on stderr and exit status 1).
uint64_t X11NowMs();
// The items of a property of 32-bit items of `window` (at most `most`); their count.
unsigned long X11ReadProperty(Window window, Atom property, Atom type, long most, long* items);
void X11FitPointer();
void X11ToggleFullScreen();
[[noreturn]] void X11LostDisplay(const char* what);

// x11_events.cpp: handles every waiting event (of pointer movement only the last counts);
// sleeps until the next event or `ms` passed, and handles it and those behind it.
WindowEvents X11PollEvents();
WindowEvents X11WaitForEvents(uint64_t ms);

// x11_drop.cpp: files dropped on the window by a file manager (XDND): the window says
// it takes drops, answers the drag's messages, asks for the file list at the drop and
// hands the paths to the editor (BackendDropFiles). The messages and the list's
// arrival (SelectionNotify) come here.
void X11DropInit();
void X11HandleDropMessage(const XClientMessageEvent& event);
void X11HandleDropSelection(const XSelectionEvent& event);

// x11_present.cpp: the pictures, sent to the server in memory shared with it, or
// through the connection.
// The memory shared with a local server is offered at the open; once a round trip has
// passed, Settle knows whether the server took it (else the pictures go through the
// connection).
bool X11PresentOpen();
void X11PresentSettle();
bool X11PresentShares();
void X11Present();
uint64_t X11MsUntilPresent();
bool X11HasChangesToShow();
bool X11IsShowing();
void X11FitWindow(int w, int h);

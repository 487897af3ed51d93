// The editor takes keys and DOS names only: printable ASCII as text, the rest as key
// events. An input method would compose characters the PC's keyboard cannot type, and
// opening one costs Xlib the parse of the locale's Compose table (over 5,000 lines in
// a UTF-8 locale: 10-15 ms of the start). SDL opens one itself while it starts; this
// definition stands in for Xlib's, so SDL finds none, as under a locale that Xlib does
// not support, and takes the keys' text from XLookupString.
#include <X11/Xlib.h>
#include <X11/Xresource.h>

extern "C" XIM XOpenIM(Display* /*display*/, XrmDatabase /*database*/, char* /*name*/, char* /*className*/) {
  return nullptr;
}

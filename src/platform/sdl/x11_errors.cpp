// Xlib calls its I/O error handler when the connection to the X server breaks, and its
// error handler when the server refuses a request (as it does once someone else has
// destroyed the window); the default ones end the process with a terse report. These
// say what happened. Where SDL expects an error it puts its own handler in for the
// time being.
#include "platform/sdl/x11_errors.h"

// Before Xlib, whose macros (None, Bool) would change the back-end's names.
#include "platform/sdl/sdl_internal.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdio>

namespace {

int OnDisplayLost(Display* /*display*/) { SdlLostDisplay("the connection to the display was lost"); }

int OnRequestRefused(Display* /*display*/, XErrorEvent* e) {
  char what[160];
  std::snprintf(what, sizeof what,
                "the display refused to draw (X error %u on request %u.%u for resource 0x%lx; "
                "was the window destroyed?)",
                e->error_code, e->request_code, e->minor_code, e->resourceid);
  SdlLostDisplay(what);
}

}  // namespace

void X11WatchConnection() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || SDL_strcmp(driver, "x11") != 0) return;
  XSetIOErrorHandler(&OnDisplayLost);
  XSetErrorHandler(&OnRequestRefused);
}

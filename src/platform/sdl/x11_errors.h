// What the program says when the X server's connection breaks or a request is refused.
#pragma once

// Puts the program's handlers into Xlib, when SDL runs the window on X11.
void X11WatchConnection();

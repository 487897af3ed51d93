// The X display's back-end, for the pixmora program: opens the window on the display
// DISPLAY names, through Xlib alone.
#pragma once

#include <string>

// Opens the window titled "Pixmora"; false, with the reason, when there is no X
// display to open or it cannot show the pictures (the program then tries SDL).
[[nodiscard]] bool X11OpenWindow(std::string& error);

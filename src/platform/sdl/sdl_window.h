// The SDL back-end's start. The back-end is a module of its own (pixmora-sdl.so) that
// the pixmora program loads only where it does not open an X display itself; the
// module's entry, PixmoraSdlOpenWindow(std::string* error), calls this.
#pragma once

#include <string>

// Opens the window titled "Pixmora"; false, with the reason, when no display can be
// opened.
[[nodiscard]] bool SdlOpenWindow(std::string& error);

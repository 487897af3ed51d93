// The window back-end's start, for the pixmora program (free of SDL, as every file
// outside src/platform/sdl/ is).
#pragma once

#include <string>

// Opens the window titled "Pixmora"; false, with the reason, when no display can be
// opened.
[[nodiscard]] bool SdlOpenWindow(std::string& error);

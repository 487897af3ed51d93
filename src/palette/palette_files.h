// The save and load dialogs of the palette menu (the palette file itself is
// formats/palette_file's).
#pragma once

#include "formats/palette_file.h"

// Asks for the path and the name and writes CurrentPalette as NAME.PAL; entered with
// the palette menu's pop-up open, closes it, ends with ShowDrawMode.
void SavePalette();
// Asks for the path, lets the user pick a .PAL file and, when it passes the checks,
// makes its palette CurrentPalette and the display palette. Entered with the palette
// menu's pop-up open; ends with the main screen drawn again as it was.
void LoadPalette();

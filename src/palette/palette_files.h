// The save and load dialogs of the palette menu (the palette file itself is
// formats/palette_file's).
#pragma once

#include <string>

#include "formats/palette_file.h"
#include "ui/disk_checks.h"

// Asks for the path and the name and writes CurrentPalette as NAME.PAL; entered with
// the palette menu's pop-up open, closes it, ends with ShowDrawMode.
void SavePalette();
// Asks for the path, lets the user pick a .PAL file and, when it passes the checks,
// makes its palette CurrentPalette and the display palette. Entered with the palette
// menu's pop-up open; ends with the main screen drawn again as it was.
void LoadPalette();
// The checks and the load of the palette file `fullName`: its palette becomes
// CurrentPalette and the display palette; ErrorFlag = 1 after a failure's dialog.
void LoadPaletteFile(const std::string& fullName, FileLookup lookup = FileLookup::Search);

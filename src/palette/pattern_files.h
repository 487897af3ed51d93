// The save and load dialogs of the Pattern Fill menu (the pattern file itself is
// formats/pattern_file's).
#pragma once

#include <string>

#include "formats/pattern_file.h"

// Shows the tile's 32 bytes and offers to save it; asks for the path and the name
// and writes the tile with CurrentPalette as NAME.PAT. Opens and closes its own pop-up.
void SavePattern(const std::string& tile);
// Asks for the path, lets the user pick a .PAT file, checks and reads it, offers the
// file's palette when it differs from CurrentPalette, and replaces the tile.
// ErrorFlag = 1 when no pattern was loaded (the tile is then left as it was).
void LoadPattern(std::string& tile);

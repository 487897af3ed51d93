// Pattern Fill: its menu, which gets a pattern tile, and the fill with that tile.
#pragma once

#include <string>

void PatternFillMenu();
// Fills an area of the active frame with `tile` (32 bytes; missing bytes count as 0)
// laid on the screen's pixel grid. The caller shows the drawing mode afterwards.
void PatternFill(const std::string& tile);

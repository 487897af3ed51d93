// Screen geometry of the main screen and the small text helpers every subsystem uses.
#pragma once

#include <string>
#include <string_view>

// The preview box holds the active frame at actual size: frame pixel (x,y) is screen
// pixel (kPreviewOriginX + x, kPreviewOriginY + y).
constexpr int kPreviewOriginX = 302;
constexpr int kPreviewOriginY = 158;
// Edit window: frame pixel (x,y) is the 6x6 cell (6x-5, 6y-5)-(6x, 6y).
constexpr int kCellSizePx = 6;
constexpr int kMaxFrameWidth = 48;
constexpr int kMaxFrameHeight = 32;
// The storage area, inside the grid's outer lines.
constexpr int kStorageX1 = 1, kStorageY1 = 202, kStorageX2 = 635, kStorageY2 = 348;
// The pop-up rectangle.
constexpr int kPopupX1 = 196, kPopupY1 = 92, kPopupX2 = 442, kPopupY2 = 258;

// The edit window's cells, where clicks move the cursor (its border excluded).
constexpr bool IsInEditWindowPx(int x, int y) { return x >= 1 && x <= 288 && y >= 1 && y <= 192; }
// The colour bar strictly inside its outer lines, and the colour of the cell at x.
constexpr bool IsInColorBarPx(int x, int y) { return x > 364 && x < 636 && y > 156 && y < 193; }
constexpr int ColorBarColorAt(int x) { return (x - 364) / 17; }

// A number as the editor prints it: a blank (or minus), the digits, one blank: " 48 ".
std::string NumberText(long value);
// Prints text at (row, col) in colour 15, then puts the text cursor on the next line
// when newLine is set. The caller hides the mouse pointer.
void PrintAt(int row, int col, std::string_view text, bool newLine = false);
// Blanks columns 39..80 of text rows 1 and 2.
void ClearMessageLines();

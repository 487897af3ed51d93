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

// The drawing tools' places.
// Clicks of the Shapes & Things menu (and of every pop-up menu) count inside this
// rectangle; the first item's text row begins at kMenuFirstItemPx, one item each 8 px.
constexpr int kMenuClickX1 = 195, kMenuClickY1 = 93, kMenuClickX2 = 441, kMenuClickY2 = 257;
constexpr int kMenuFirstItemPx = 127;
// The pattern editor draws in the 8x8 cells at the edit window's upper left corner;
// the square's right and lower border stand on this pixel line.
constexpr int kPatternCells = 8;
constexpr int kPatternBorderPx = 49;
// While a block is stamped, the paste buffer box covers the colour bar and the three
// text rows above it (kPasteSave*). The box has the preview box's size, and its block
// starts at (kPasteBlockX, kPasteBlockY) as the frame does in the preview box.
constexpr int kPasteSaveX1 = 364, kPasteSaveY1 = 132, kPasteSaveX2 = 636, kPasteSaveY2 = 193;
constexpr int kPasteBoxX1 = 364, kPasteBoxY1 = 156, kPasteBoxX2 = 417, kPasteBoxY2 = 193;
constexpr int kPasteBlockX = 367, kPasteBlockY = 159;
constexpr int kPasteLabelRow = 18, kPasteLabelCol = 47;
// Add Text: the text is typed on message row 2 after the ">" and taken from there.
constexpr int kTextEntryRow = 2, kTextEntryCol = 40;
constexpr int kTextImageX = 312, kTextImageY = 8;
// Clicks while stamping: the edit window's cells, the "[Tab] Next Page" entry, the
// preview box; anything else above the storage area ends the stamping.
constexpr bool IsInStampCellsPx(int x, int y) { return x >= 2 && x <= 288 && y >= 2 && y <= 192; }
constexpr bool IsOnNextPageTextPx(int x, int y) { return x >= 305 && x <= 471 && y >= 104 && y <= 111; }
constexpr bool IsInPreviewBoxPx(int x, int y) { return x >= 301 && x <= 352 && y >= 157 && y <= 192; }
constexpr bool IsInStorageAreaPx(int x, int y) { return x >= 1 && x <= 636 && y >= 202 && y <= 349; }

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

// Screen geometry of the main screen and the small text helpers every subsystem uses.
#pragma once

#include <string>
#include <string_view>

#include "formats/single_frame.h"
#include "platform/ega/screen.h"

// Every fixed place of the main screen, in screen pixels (x 0..639, y 0..349) or text
// cells (row 1..43, column 1..80). Rectangles include both corners.

// The edit window: frame pixel (x,y) is the 6x6 cell (6x-5, 6y-5)-(6x, 6y), inside a
// box of colour 15.
// (The largest frame, kMaxFrameWidth x kMaxFrameHeight, is the file formats'.)
constexpr int kCellSizePx = 6;
// The first screen pixel of column n (or row n) of cells, and the column (or row) of
// the cell that screen pixel p falls in: the one rule, both ways.
constexpr int CellStartPx(int n) { return kCellSizePx * n - 5; }
constexpr int CellAtPx(int p) { return (p + 5) / kCellSizePx; }
constexpr ScreenRect kEditWindowBox{0, 0, 289, 193};
// The edit window's interior, every cell a 48x32 frame can have.
constexpr ScreenRect kEditInterior{1, 1, 288, 192};

// The preview box holds the active frame at actual size: frame pixel (x,y) is screen
// pixel (kPreviewOriginX + x, kPreviewOriginY + y), so frame pixel (1,1) is the active
// frame's origin (kActiveFrameX, kActiveFrameY).
constexpr int kPreviewOriginX = 302;
constexpr int kPreviewOriginY = 158;
constexpr int kActiveFrameX = kPreviewOriginX + 1;
constexpr int kActiveFrameY = kPreviewOriginY + 1;
constexpr ScreenRect kPreviewBox{300, 156, 353, 193};
// The active area: the preview box's 48x32 pixels, whatever the frame size.
constexpr ScreenRect kActiveArea{kActiveFrameX, kActiveFrameY, kPreviewOriginX + kMaxFrameWidth,
                                 kPreviewOriginY + kMaxFrameHeight};

// The colour bar: sixteen cells of 17 pixels between the lines x = 364 + 17c (c = 0..16)
// and the lines y = 156 and y = 193; cell c shows colour c. The colour marker, an 8x8
// down arrow, stands above the current colour's cell.
constexpr int kColorBarX1 = 364, kColorBarX2 = 636, kColorBarY1 = 156, kColorBarY2 = 193;
constexpr int kColorCellWidthPx = 17;
constexpr int ColorCellLeftPx(int c) { return kColorBarX1 + kColorCellWidthPx * c; }
// Where the fill of cell c starts.
constexpr int ColorCellFillX(int c) { return ColorCellLeftPx(c) + 10; }
constexpr int kColorCellFillY = 165;
constexpr int ColorMarkerX(int c) { return ColorCellLeftPx(c) + 5; }
constexpr int kColorMarkerY = 148;

// The storage grid: 12 columns of 53 pixels and 4 rows of 37, its lines at x = 53i and
// y = 201 + 37j; frame slot n's top-left pixel is FrameSlots[n], the first one at
// (kFirstSlotX, kFirstSlotY).
constexpr int kSlotColumns = 12, kSlotRows = 4;
constexpr int kSlotsPerPage = kSlotColumns * kSlotRows;  // 48 frame slots on a page
constexpr int kStoragePages = 6;                         // pages 1..6
constexpr int kSlotWidthPx = 53, kSlotHeightPx = 37;
constexpr int kStorageGridX2 = kSlotColumns * kSlotWidthPx;
constexpr int kStorageGridY1 = 201, kStorageGridY2 = kStorageGridY1 + kSlotRows * kSlotHeightPx;
constexpr int kFirstSlotX = 3, kFirstSlotY = 204;
// The storage area, inside the grid's outer lines (its inner lines included).
constexpr int kStorageX1 = 1, kStorageY1 = 202, kStorageX2 = 635, kStorageY2 = 348;
constexpr ScreenRect kStorageArea{kStorageX1, kStorageY1, kStorageX2, kStorageY2};
// The storage area as one image block (a stored page): 635 x 147 pixels, and its words:
// 2 + 2 x 147 rows x 80 bytes a plane.
constexpr int kStorageWidthPx = kStorageX2 - kStorageX1 + 1, kStorageHeightPx = kStorageY2 - kStorageY1 + 1;
constexpr int kStorageBlockWords = 2 + 2 * kStorageHeightPx * ((kStorageWidthPx + 7) / 8);
static_assert(kStorageBlockWords == 23522);

// The text at the right of the main screen. The message lines are text rows 1 and 2 and
// the command list rows 4..14 from kMessageCol; the status line is row 16, the
// colour-bar label row 18, the cursor's coordinates rows 18 and 19 (digits from column
// kCoordinateCol).
constexpr int kMessageRow = 1, kSecondMessageRow = 2;
// The text column of the message lines, the command list and the status line.
constexpr int kMessageCol = 39;
// The message lines end at the screen's last text column.
constexpr int kLastMessageCol = 80;
constexpr int kFirstCommandRow = 4;
constexpr int kStatusRow = 16;
constexpr int kColorLabelRow = 18;
constexpr int kCoordinateXRow = 18, kCoordinateYRow = 19, kCoordinateCol = 42;
// Clicks on the command list: row k's band starts one pixel line above its text.
constexpr int kCommandListLeftPx = 303, kCommandListTopPx = 23, kCommandListBottomPx = 111;
constexpr int kCommandBandPx = 8;
// The left column ends left of x = 464, the right one begins right of x = 479.
constexpr int kLeftCommandEndPx = 464, kRightCommandStartPx = 479;

// The "[<]" and "[>]" of the colour bar's label (text row 18): during playback a click
// on them lowers or raises the frame rate, while a colour is mixed its value.
constexpr int kRateLabelY1 = 136, kRateLabelY2 = 143;
constexpr int kRateDownX1 = 400, kRateDownX2 = 423;
constexpr int kRateUpX1 = 576, kRateUpX2 = 599;
constexpr bool IsOnRateDownPx(int x, int y) {
  return y >= kRateLabelY1 && y <= kRateLabelY2 && x >= kRateDownX1 && x <= kRateDownX2;
}
constexpr bool IsOnRateUpPx(int x, int y) {
  return y >= kRateLabelY1 && y <= kRateLabelY2 && x >= kRateUpX1 && x <= kRateUpX2;
}
// Playback prints the frame rate on the second message line, after "Frame rate =".
constexpr int kRateColumnOffset = 12;

// The pop-up rectangle, its box one pixel inside, and its prompt line: both bottom-line
// prompts stand at text row 32 from column 27, whatever kPopupRow says, and a click
// answers them on pixel rows 248..256.
constexpr int kPopupX1 = 196, kPopupY1 = 92, kPopupX2 = 442, kPopupY2 = 258;
constexpr ScreenRect kPopupBox{kPopupX1 + 1, kPopupY1 + 1, kPopupX2 - 1, kPopupY2 - 1};
constexpr ScreenRect kPopupInterior{kPopupBox.x1 + 1, kPopupBox.y1 + 1, kPopupBox.x2 - 1, kPopupBox.y2 - 1};
constexpr int kPromptRow = 32, kPromptCol = 27;
// The text row of a pop-up's line 0 and the column of its texts.
constexpr int kPopupRow = 13, kPopupCol = 26;
constexpr int kPromptTopPx = 248, kPromptBottomPx = 256;
// On the prompt line: " Press [Space] to continue." answers a click on it, "(Y)ES" and
// "(N)O" each on their half.
constexpr int kPromptLeftPx = 221, kPromptRightPx = 419;
constexpr int kYesLeftPx = 221, kYesRightPx = 309, kNoLeftPx = 326, kNoRightPx = 419;
// The last text column left of the pop-up's right border line (x 441): column 56
// would cover it.
constexpr int kPopupLastTextCol = 55;

// Change Color 15's chooser page: the sample box between the two arrows, the point its
// fill starts from, and where clicks answer: the [<] side, the [>] side and the box on
// one band of pixel rows, the abort line on the prompt line.
constexpr ScreenRect kSampleBox{273, 97, 364, 120};
constexpr int kSampleFillX = 288, kSampleFillY = 112;
constexpr ScreenRect kSampleDownSide{201, 98, 262, 120};
constexpr ScreenRect kSampleUpSide{376, 98, 439, 120};
constexpr ScreenRect kSampleClick{273, 98, 365, 120};
constexpr ScreenRect kSampleAbortLine{221, kPromptTopPx, 419, kPromptBottomPx};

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
constexpr ScreenRect kStampClickArea{2, 2, kEditInterior.x2, kEditInterior.y2};
constexpr bool IsInStampCellsPx(int x, int y) { return kStampClickArea.Contains(x, y); }
// The words "[Tab] Next Page" of the command list (text row 14).
constexpr ScreenRect kNextPageText{305, 104, 471, 111};
constexpr bool IsOnNextPageTextPx(int x, int y) { return kNextPageText.Contains(x, y); }
// The preview box inside its border line.
constexpr ScreenRect kPreviewBoxInterior{kPreviewBox.x1 + 1, kPreviewBox.y1 + 1, kPreviewBox.x2 - 1,
                                         kPreviewBox.y2 - 1};
constexpr bool IsInPreviewBoxPx(int x, int y) { return kPreviewBoxInterior.Contains(x, y); }
// Move Image: a click in the edit window outside kMoveStillArea shifts the image toward
// that edge; each edge's band reaches along it only between kMoveBandSpan's ends.
constexpr ScreenRect kMoveStillArea{13, 13, 276, 180};
constexpr ScreenRect kMoveBandSpan{4, 4, 285, 188};
// The storage area with the grid's outer right and bottom lines: a click there counts.
constexpr ScreenRect kStorageClickArea{kStorageX1, kStorageY1, kStorageGridX2, kStorageGridY2};
constexpr bool IsInStorageAreaPx(int x, int y) { return kStorageClickArea.Contains(x, y); }

// The edit window's cells, where clicks move the cursor (its border excluded).
constexpr bool IsInEditWindowPx(int x, int y) { return kEditInterior.Contains(x, y); }
// The colour bar strictly inside its outer lines, and the colour of the cell at x.
constexpr bool IsInColorBarPx(int x, int y) {
  return x > kColorBarX1 && x < kColorBarX2 && y > kColorBarY1 && y < kColorBarY2;
}
constexpr int ColorBarColorAt(int x) { return (x - kColorBarX1) / kColorCellWidthPx; }

// A number as the editor prints it: a blank (or minus), the digits, one blank: " 48 ".
std::string NumberText(long value);
// Prints text at (row, col) in colour 15, then puts the text cursor on the next line
// when newLine is set. The caller hides the mouse pointer.
void PrintAt(int row, int col, std::string_view text, bool newLine = false);
// Blanks columns 39..80 of text rows 1 and 2.
void ClearMessageLines();

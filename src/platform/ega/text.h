// The text overlay over the graphics screen: cells of 8x8 (80x43) or 8x14 (80x25),
// a text cursor, and printing in the code page 437 character set.
#pragma once

#include <string_view>

// 43 rows of 8x8 cells for the editor, 25 rows of 8x14 for the intro screen.
// Setting a mode puts the text cursor at row 1, column 1. Any count other than 25 sets 43.
void TextSetRows(int rows);
int TextRows();
int TextCellHeightPx();

// Rows and columns count from 1; a position off the grid is moved to its nearest cell.
void TextLocate(int row, int col);
int TextCursorRow();
int TextCursorCol();
// The text colour starts at 15; only the low four bits count.
void TextSetColor(int attribute);

// Prints code page 437 characters at the text cursor; each replaces its whole cell
// (glyph in the text colour, the rest colour 0) and advances the cursor, moving to
// column 1 of the next row past column 80. The cursor never leaves the last row (there is
// no scrolling). Every byte is a glyph: control codes are printed, not obeyed.
void TextPrint(std::string_view cp437);
// Column 1 of the next row.
void TextNewLine();

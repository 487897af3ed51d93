// The text overlay: the cell grid over the graphics screen, the text cursor and colour,
// and printing code page 437 characters into whole cells.
#include "platform/ega/text.h"

#include <algorithm>

#include "platform/ega/font.h"
#include "platform/ega/screen.h"

namespace {

constexpr int kTextColumns = 80;
constexpr int kCellWidthPx = 8;

int gRows = 43;
int gCellHeightPx = 8;
int gRow = 1;
int gCol = 1;
// BASIC's graphics modes start printing in the brightest attribute.
uint8_t gColor = 15;

const uint8_t* GlyphRows(unsigned char c) { return gCellHeightPx == 8 ? Font8x8Glyph(c) : Font8x14Glyph(c); }

// Replaces the whole cell: glyph bits in the text colour, every other pixel colour 0.
// A cell printed again as it was is not drawn (a number printed every frame).
void DrawCell(int row, int col, unsigned char c) {
  const uint8_t* glyph = GlyphRows(c);
  const int x0 = (col - 1) * kCellWidthPx;
  const int y0 = (row - 1) * gCellHeightPx;
  bool changed = false;
  for (int r = 0; r < gCellHeightPx; ++r) {
    uint8_t* pixels = ScreenRow(y0 + r) + x0;
    for (int b = 0; b < kCellWidthPx; ++b) {
      const uint8_t colour = (glyph[r] >> (7 - b)) & 1 ? gColor : 0;
      changed = changed || pixels[b] != colour;
      pixels[b] = colour;
    }
  }
  if (changed) ScreenMarkDirty({x0, y0, x0 + kCellWidthPx - 1, y0 + gCellHeightPx - 1});
}

// The overlay never scrolls: a cursor that would pass the last row stays on it.
void NextRow() {
  gCol = 1;
  gRow = std::min(gRow + 1, gRows);
}

}  // namespace

void TextSetRows(int rows) {
  // 25 rows is the intro screen's 8x14 font; every other request gets the editor's 43.
  gRows = rows == 25 ? 25 : 43;
  gCellHeightPx = gRows == 25 ? 14 : 8;
  gRow = 1;
  gCol = 1;
}

int TextRows() { return gRows; }

int TextCellHeightPx() { return gCellHeightPx; }

void TextLocate(int row, int col) {
  gRow = std::clamp(row, 1, gRows);
  gCol = std::clamp(col, 1, kTextColumns);
}

int TextCursorRow() { return gRow; }

int TextCursorCol() { return gCol; }

void TextSetColor(int attribute) { gColor = static_cast<uint8_t>(attribute & 0x0F); }

void TextPrint(std::string_view cp437) {
  for (const char ch : cp437) {
    DrawCell(gRow, gCol, static_cast<unsigned char>(ch));
    if (++gCol > kTextColumns) NextRow();
  }
}

void TextNewLine() { NextRow(); }

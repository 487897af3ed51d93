// Laying frames out on sheets and cutting them back out.
#include "convert/sheet.h"

#include <algorithm>
#include <cstring>

#include "platform/ega/image_block.h"

namespace {

constexpr int kDefaultMaxColumns = 12;  // a row of the editor's frame grid

// Copies a w x h rectangle between pictures of the given widths.
void CopyRect(const uint8_t* from, int fromWidth, uint8_t* to, int toWidth, int w, int h) {
  for (int y = 0; y < h; ++y) {
    std::memcpy(to + static_cast<size_t>(y) * toWidth, from + static_cast<size_t>(y) * fromWidth,
                static_cast<size_t>(w));
  }
}

// Cells count from 0: cell 5 in 4 columns of 8x6 cells on a sheet 32 wide is column 1, row 1, so
// its offset is 1 * 6 * 32 + 1 * 8 = 200.
size_t CellOrigin(int cell, int columns, int cellWidth, int cellHeight, int sheetWidth) {
  const int column = cell % columns, row = cell / columns;
  return static_cast<size_t>(row) * cellHeight * sheetWidth + static_cast<size_t>(column) * cellWidth;
}

}  // namespace

int SheetColumns(int count, int requested) {
  const int columns = requested > 0 ? requested : std::min(count, kDefaultMaxColumns);
  // The outer max turns a count of 0 into 1 column, because ComposeSheet divides by the column
  // number; 5 frames with 20 requested give 5.
  return std::max(1, std::min(columns, count));
}

BlockPixels ComposeSheet(const std::vector<BlockPixels>& frames, int cellWidth, int cellHeight, int columns) {
  const int count = static_cast<int>(frames.size());
  // Rounds up so that a partly filled last row still counts: 13 frames in 12 columns give (13 +
  // 11) / 12 = 2 rows.
  const int rows = (count + columns - 1) / columns;
  BlockPixels sheet{columns * cellWidth, rows * cellHeight, {}};
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height), 0);
  for (int i = 0; i < count; ++i) {
    uint8_t* to = sheet.pixels.data() + CellOrigin(i, columns, cellWidth, cellHeight, sheet.width);
    // The cell width serves as the frame's row stride and the frame's own size is not looked at,
    // so each frame must hold cellWidth x cellHeight pixels.
    CopyRect(frames[static_cast<size_t>(i)].pixels.data(), cellWidth, to, sheet.width, cellWidth, cellHeight);
  }
  return sheet;
}

std::vector<BlockPixels> CutSheet(const BlockPixels& sheet, int cellWidth, int cellHeight, int count) {
  // This must come out as at least 1, since CellOrigin divides by it.
  const int columns = sheet.width / cellWidth;
  std::vector<BlockPixels> frames(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    BlockPixels& frame = frames[static_cast<size_t>(i)];
    frame = {cellWidth, cellHeight, std::vector<uint8_t>(static_cast<size_t>(cellWidth) * cellHeight)};
    const uint8_t* from = sheet.pixels.data() + CellOrigin(i, columns, cellWidth, cellHeight, sheet.width);
    CopyRect(from, sheet.width, frame.pixels.data(), cellWidth, cellWidth, cellHeight);
  }
  return frames;
}

BlockPixels Magnify(const BlockPixels& picture, int pixelWidth, int pixelHeight) {
  if (pixelWidth == 1 && pixelHeight == 1) return picture;
  BlockPixels big{picture.width * pixelWidth, picture.height * pixelHeight, {}};
  big.pixels.resize(static_cast<size_t>(big.width) * static_cast<size_t>(big.height));
  for (int y = 0; y < picture.height; ++y) {
    uint8_t* first = big.pixels.data() + static_cast<size_t>(y) * pixelHeight * big.width;
    const uint8_t* source = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
    for (int x = 0; x < picture.width; ++x) std::memset(first + x * pixelWidth, source[x], static_cast<size_t>(pixelWidth));
    // Only the top row of a block is widened pixel by pixel; the other pixelHeight - 1 rows are
    // copies of it.
    for (int copy = 1; copy < pixelHeight; ++copy) {
      std::memcpy(first + static_cast<size_t>(copy) * big.width, first, static_cast<size_t>(big.width));
    }
  }
  return big;
}

// Adding 50 before the integer division rounds to the nearest: scale 2 gives 324 / 100 = 3, scale
// 3 gives 461 / 100 = 4.
int MonitorPixelHeight(int scale, bool monitor) { return monitor ? (137 * scale + 50) / 100 : scale; }

// Feeds arbitrary bytes to the pattern file's byte-level load: the header checks and
// the parse, then a pattern fill of the active area with the tile that was taken, as
// the Pattern Fill menu goes on to do. A refused file leaves the pattern as it was; a
// taken one gives exactly 32 tile bytes and a palette of EGA colours 0..63. The fill
// covers a 16 x 8 corner of the active area: every row and column of the tile, at a
// fraction of the cost of the whole frame.
#include <array>
#include <cstdint>
#include <span>

#include "core/layout.h"
#include "formats/pattern_file.h"
#include "platform/ega/fill.h"
#include "platform/ega/screen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ScreenReset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PatternFile pattern;
  pattern.tile = "before";
  const FileCheck check = ReadPatternBytes(std::span<const uint8_t>(data, size), pattern);
  if (check != FileCheck::Passed) {
    if (pattern.tile != "before") __builtin_trap();
    return 0;
  }
  if (pattern.tile.size() != 32) __builtin_trap();
  for (int16_t color : pattern.palette) {
    if (color < 0 || color > 63) __builtin_trap();
  }
  std::array<uint8_t, 32> tile{};
  for (size_t i = 0; i < tile.size(); ++i) tile[i] = static_cast<uint8_t>(pattern.tile[i]);
  const ScreenRect area{kActiveArea.x1, kActiveArea.y1, kActiveArea.x1 + 15, kActiveArea.y1 + 7};
  ScreenFillRect(area.x1, area.y1, area.x2, area.y2, 0);
  ScreenTileFill(area.x1 + 5, area.y1 + 3, tile, 15, area);
  return 0;
}

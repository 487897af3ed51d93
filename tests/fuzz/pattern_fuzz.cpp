// Feeds arbitrary bytes to the pattern file's byte-level load: the header checks and
// the parse, the palette comparison, then a tile fill of the active frame's area with
// the tile that was taken. A refused file leaves the tile as it was; a taken one gives
// exactly 32 bytes and a palette of EGA colours 0..63.
#include <array>
#include <cstdint>
#include <span>

#include "core/state.h"
#include "palette/pattern_files.h"
#include "platform/screen.h"

namespace {

constexpr ScreenRect kFrameArea{303, 159, 350, 190};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ScreenReset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PatternFile pattern;
  pattern.tile = "before";
  const ImageVerdict verdict = ReadPatternBytes(std::span<const uint8_t>(data, size), pattern);
  if (verdict != ImageVerdict::Fits) {
    if (pattern.tile != "before") __builtin_trap();
    return 0;
  }
  if (pattern.tile.size() != 32) __builtin_trap();
  for (int16_t color : pattern.palette) {
    if (color < 0 || color > 63) __builtin_trap();
  }
  // The mismatch question is asked exactly when the palettes differ.
  volatile bool asks = pattern.palette != CurrentPalette;
  (void)asks;
  std::array<uint8_t, 32> tile{};
  for (size_t i = 0; i < tile.size(); ++i) tile[i] = static_cast<uint8_t>(pattern.tile[i]);
  ScreenFillRect(kFrameArea.x1, kFrameArea.y1, kFrameArea.x2, kFrameArea.y2, 0);
  ScreenTileFill(310, 170, tile, 15, kFrameArea);
  return 0;
}

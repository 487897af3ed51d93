// Feeds arbitrary bytes to the palette file's byte-level load: the header checks and
// the parse, then the display palette set from what was taken. A refused file must
// leave CurrentPalette exactly as it was; a taken one holds only EGA colours 0..63.
#include <array>
#include <cstdint>
#include <span>

#include "core/state.h"
#include "formats/palette_file.h"
#include "palette/palette.h"
#include "platform/ega/screen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ScreenReset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ApplyDefaultPalette();
  const std::array<int16_t, 16> before = CurrentPalette;
  const FileCheck check = ReadPaletteBytes(std::span<const uint8_t>(data, size), CurrentPalette);
  if (check != FileCheck::Passed) {
    if (CurrentPalette != before) __builtin_trap();
    return 0;
  }
  ApplyCurrentPalette();
  for (int i = 0; i < 16; ++i) {
    const int16_t color = CurrentPalette[static_cast<size_t>(i)];
    if (color < 0 || color > 63 || ScreenPaletteEntry(i) != color) __builtin_trap();
  }
  return 0;
}

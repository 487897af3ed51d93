// The palette model: the EGA default palette, the program's own palette, and the
// display palette registers they are applied to.
#include "palette/palette.h"

#include <array>
#include <cstdint>

#include "core/state.h"
#include "platform/ega/screen.h"

namespace {

constexpr EgaPalette kProgramPalette{0, 54, 4, 9, 17, 43, 5, 16, 2, 42, 32, 20, 38, 56, 7, 63};

void ApplyAll(const EgaPalette& palette) {
  for (int attribute = 0; attribute < 16; ++attribute) {
    SetPaletteEntry(attribute, palette[static_cast<size_t>(attribute)]);
  }
}

}  // namespace

void ApplyDefaultPalette() {
  // The power-on palette of the EGA's 16-colour modes.
  for (size_t a = 0; a < CurrentPalette.size(); ++a) CurrentPalette[a] = static_cast<int16_t>(kEgaDefaultPalette[a]);
  ApplyAll(CurrentPalette);
}

void ApplyProgramPalette() {
  // The user's palette stays as it is: only the display shows the program's colours.
  ProgramPalette = kProgramPalette;
  ApplyAll(ProgramPalette);
}

void SetPaletteEntry(int attribute, int egaColor) { ScreenSetPaletteEntry(attribute, egaColor); }

void ApplyCurrentPalette() { ApplyAll(CurrentPalette); }

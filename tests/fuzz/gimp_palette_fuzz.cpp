// Feeds arbitrary bytes to the byte-level read of a GIMP palette (.gpl) that
// pixmora-convert's palette subcommand and every --palette run: the text parsed, the
// count checked, each colour taken as the nearest EGA colour. A refusal names a line
// or the count and leaves the palette as it was; a palette taken holds EGA colours
// only, and its own .gpl text reads back to it with no colour inexact.
#include <cstddef>
#include <cstdint>
#include <span>

#include "convert/gimp_palette.h"
#include "convert/palette_sources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EgaPalette palette{};
  palette.fill(-1);
  int inexact = -1;
  const Outcome read = GimpPaletteOf("IN.gpl", std::span<const uint8_t>(data, size), palette, inexact);
  if (!read.ok) {
    if (read.reason.empty() || read.reason.find('\n') != std::string::npos) __builtin_trap();
    for (int16_t colour : palette) {
      if (colour != -1) __builtin_trap();
    }
    return 0;
  }
  if (inexact < 0 || inexact > 16) __builtin_trap();
  for (int16_t colour : palette) {
    if (colour < 0 || colour > 63) __builtin_trap();
  }
  const std::string text = GimpPaletteText(PaletteColours(palette), "IN");
  EgaPalette back{};
  int backInexact = -1;
  const auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (!GimpPaletteOf("OUT.gpl", bytes, back, backInexact).ok || back != palette || backInexact != 0) __builtin_trap();
  return 0;
}

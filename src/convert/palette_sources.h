// The palettes the converter reads and writes: the editor's palette file (.PAL), the
// palette of a SET file, and GIMP palettes (.gpl), whose colours are taken as the
// nearest of the 64 EGA colours.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/colour_match.h"
#include "convert/outcome.h"
#include "formats/palette_file.h"

enum class PaletteKinds { kPaletteFiles, kSetFilesToo };

// The palette of `name`: a .gpl when the name ends in ".gpl" (in any case) or the file
// begins "GIMP Palette", else a .PAL (or, with kSetFilesToo, a SET file). `inexact` is
// the count of a .gpl's colours that are no EGA colour and were taken as the nearest.
Outcome ReadPaletteSource(const std::string& name, PaletteKinds kinds, EgaPalette& palette, int& inexact);

// The byte-level step of a .gpl's read: the text parsed, 16 colours, each taken as the
// nearest EGA colour (`inexact` counts those that were none); refused with the line at
// fault or the count of colours. `palette` is written only when it passes.
Outcome GimpPaletteOf(const std::string& name, std::span<const uint8_t> bytes, EgaPalette& palette, int& inexact);

// The one line that reports a .gpl's inexact colours: "FILE: N colours ...".
std::string InexactColoursNote(const std::string& name, int inexact);

// True when the name ends in `extension` (".gpl"), in any case.
bool NameEndsWith(const std::string& name, std::string_view extension);
bool IsGimpPaletteName(const std::string& name);

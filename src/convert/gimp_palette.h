// GIMP palettes (.gpl), the text palette most pixel editors read and write:
//   GIMP Palette
//   Name: WALK
//   Columns: 16
//   #
//     0   0 170	attribute 1
// a first line "GIMP Palette", then "Name:" and "Columns:" lines, comments (#) and
// blank lines, and one colour a line: red, green and blue 0..255, then a name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct GimpPaletteRead {
  bool ok = false;
  int line = 0;        // the line at fault (from 1) when not ok
  std::string reason;  // why, in words, naming the line
  std::vector<uint32_t> colours;  // 0xRRGGBB in the order of the file
};

// True when the text begins "GIMP Palette" (after a UTF-8 byte order mark, if any).
bool StartsAsGimpPalette(std::string_view text);

// The colours of a .gpl's text; refuses the text at its first line that is none of the
// above (a line of more than three numbers takes the rest as the colour's name).
GimpPaletteRead ParseGimpPalette(std::string_view text);

// The .gpl text of 16 colours in attribute order, named "attribute 0" ... "attribute 15",
// with `name` (printable ASCII only; others become '?') on its Name: line.
std::string GimpPaletteText(const std::array<uint32_t, 16>& colours, std::string_view name);

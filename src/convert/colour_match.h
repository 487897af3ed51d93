// Pictures' colours against a palette of 16 EGA colours: the attribute of each pixel,
// the palette an indexed PNG carries, and the nearest colour for those that match none.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "convert/png_read.h"
#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"

// EGA colour numbers of attributes 0..15, as a SET or palette file holds them.

// The 24-bit colours (0xRRGGBB) the palette shows.
std::array<uint32_t, 16> PaletteColours(const EgaPalette& palette);

// The power-on palette of the EGA, which the editor starts with.
EgaPalette DefaultPalette();

// The EGA colour number a 24-bit colour is, or nothing when it is none of the 64.
std::optional<int> EgaColourOf(uint32_t rgb);
// The EGA colour number (0..63) nearest to a 24-bit colour (the lowest of equal distance).
int NearestEgaColour(uint32_t rgb);

// The palette of an indexed PNG that holds exactly 16 entries, each an EGA colour (as
// the pictures the png subcommand writes do); nothing for any other picture.
std::optional<EgaPalette> PaletteOfPicture(const PngPicture& picture);

// What the png subcommand records in its pictures, in tEXt chunks that other tools keep
// when they re-save a picture (and reorder its palette): the EGA colour of each
// attribute ("0 1 2 3 4 5 20 7 56 57 58 59 60 61 62 63"), and a set's frame count.
constexpr const char* kPaletteKeyword = "pixmora-palette";
constexpr const char* kFramesKeyword = "pixmora-frames";
std::string PaletteRecordText(const EgaPalette& palette);
std::optional<EgaPalette> RecordedPalette(const PngPicture& picture);
std::optional<int> RecordedFrameCount(const PngPicture& picture);

// The palette to read a picture by when none is given, in attribute order: the one
// recorded in it when that holds all of an indexed picture's colours; else, for an
// indexed picture of at most 16 EGA colours (another tool re-saved or re-quantised it
// and kept no record), each colour of the default palette at its default attribute and
// the others at the free ones, lowest first, in the order of the picture's palette;
// else the default palette. `moved`: the picture's palette entries that land on
// another attribute than their index.
struct PicturePalette {
  EgaPalette palette{};
  int moved = 0;
};
PicturePalette PaletteToReadBy(const PngPicture& picture);

struct ColourMatch {
  bool matched = true;  // false: the pixel at (x, y) has a colour outside the palette
  int x = 0, y = 0;
  uint32_t colour = 0;
  int64_t mappedToNearest = 0;  // pixels given their nearest colour
};

// Attributes for every pixel: alpha 0 is attribute 0; otherwise the attribute whose
// colour the pixel has (the lowest when several share it; an indexed picture's index
// itself only when its palette is exactly `palette`, in order). Without `nearest` the first pixel of another colour stops the match;
// with it, such pixels take the nearest colour (the lowest attribute of equal distance).
ColourMatch MatchColours(const PngPicture& picture, const EgaPalette& palette, bool nearest,
                         BlockPixels& attributes);

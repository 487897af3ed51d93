// Reading the palettes of .PAL, SET and .gpl files, and writing the editor's .PAL.
#include "convert/palette_sources.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "convert/file_bytes.h"
#include "convert/frame_files.h"
#include "convert/gimp_palette.h"
#include "formats/memory_image.h"
#include "formats/palette_file.h"
#include "formats/set_file.h"
#include "platform/ascii.h"

namespace {

// A .gpl of 16 colours takes a few hundred bytes; one of 256 named colours some 10 KB.
constexpr size_t kMaxGimpPaletteBytes = 1 << 20;

// A view, not a copy: it is valid only while the bytes it was made from stay alive and unresized.
std::string_view TextOf(std::span<const uint8_t> bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A SET file's palette, as the editor's set loader takes it: each word's low six bits.
bool SetFilePaletteOf(const std::vector<uint8_t>& bytes, EgaPalette& palette) {
  SetInfo info;
  if (ParseMemoryImage(bytes).length != kSetDataBytes || ParseSetFile(bytes, info) != SetFault::kNone) return false;
  for (size_t a = 0; a < palette.size(); ++a) palette[a] = EgaColorOfWord(static_cast<uint16_t>(info.palette[a]));
  return true;
}

}  // namespace

Outcome GimpPaletteOf(const std::string& name, std::span<const uint8_t> bytes, EgaPalette& palette, int& inexact) {
  if (bytes.size() > kMaxGimpPaletteBytes) return Outcome::Failure(name, "too large for a palette (over 1 MB)");
  const GimpPaletteRead read = ParseGimpPalette(TextOf(bytes));
  if (!read.ok) return Outcome::Failure(name, read.reason);
  // Checked before the loop below, which indexes read.colours by the palette's size and would run
  // past a shorter list.
  if (read.colours.size() != palette.size()) {
    return Outcome::Failure(name, std::to_string(read.colours.size()) + (read.colours.size() == 1 ? " colour" : " colours") +
                                      ", where an EGA palette has 16");
  }
  inexact = 0;
  for (size_t a = 0; a < palette.size(); ++a) {
    const std::optional<int> exact = EgaColourOf(read.colours[a]);
    if (!exact) ++inexact;
    // An exact match is preferred; the nearest colour is searched for only when there is none,
    // which is also when the count goes up.
    palette[a] = static_cast<int16_t>(exact ? *exact : NearestEgaColour(read.colours[a]));
  }
  return Outcome::Success();
}

bool NameEndsWith(const std::string& name, std::string_view extension) { return EndsWithIgnoringCase(name, extension); }

bool IsGimpPaletteName(const std::string& name) { return NameEndsWith(name, ".gpl"); }

Outcome ReadPaletteSource(const std::string& name, PaletteKinds kinds, EgaPalette& palette, int& inexact) {
  inexact = 0;
  std::vector<uint8_t> bytes;
  if (Outcome read = ReadInputFile(name, kMaxGimpPaletteBytes + 1, bytes); !read.ok) return read;
  // Either sign is enough, and this test comes first: a file named .gpl without the header still
  // goes to the GIMP parser and gets that parser's reason.
  if (IsGimpPaletteName(name) || StartsAsGimpPalette(TextOf(bytes))) return GimpPaletteOf(name, bytes, palette, inexact);
  // A file that fails as a SET is not refused here. It falls through to the .PAL reader, whose
  // reason is then the one reported.
  if (kinds == PaletteKinds::kSetFilesToo && SetFilePaletteOf(bytes, palette)) return Outcome::Success();
  return ReadPaletteFile(name, palette);  // the .PAL checks and reasons of every subcommand
}

std::string InexactColoursNote(const std::string& name, int inexact) {
  return name + ": " + std::to_string(inexact) + (inexact == 1 ? " colour is" : " colours are") +
         " no EGA colour, taken as the nearest";
}

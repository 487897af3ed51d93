// Writing the BASIC listing.
#include "convert/basic_listing.h"

#include <sstream>

#include "formats/palette_file.h"

namespace {

// The array holds exactly the frame file's data: words 0 .. count x array size - 1.
void LoadArray(std::ostringstream& out, const std::string& array, const BasicArray& file) {
  out << "DIM " << array << "(" << file.frameCount * file.arraySize - 1 << ")\n";
  out << "DEF SEG = VARSEG(" << array << "(0))\n";
  out << "BLOAD \"" << file.fileName << "\", VARPTR(" << array << "(0))\n";
  out << "DEF SEG\n";
}

std::string FrameAt(const std::string& array, const BasicArray& file) {
  return array + "((k - 1) * " + std::to_string(file.arraySize) + ")";
}

}  // namespace

std::string BasicListing(const BasicArray& sprite, const std::optional<EgaPalette>& palette,
                         const std::optional<BasicArray>& mask) {
  std::ostringstream out;
  out << "' " << sprite.fileName << ": " << sprite.frameCount << (sprite.frameCount == 1 ? " frame" : " frames")
      << " of " << sprite.width << "x" << sprite.height << ", array size " << sprite.arraySize << "\n";
  // Dynamic arrays live outside the 64 KB of static data, so that each may take its
  // own 64 KB (a full set and its mask would not fit in the static data together).
  out << "' $DYNAMIC\n";
  out << "SCREEN 9\n";
  LoadArray(out, "A%", sprite);
  if (mask) LoadArray(out, "M%", *mask);
  if (palette) {
    // The colour the editor shows for each word: PALETTE takes 0 to 63 only.
    for (int n = 0; n < 16; ++n) {
      out << "PALETTE " << n << ", " << EgaColorOfWord(static_cast<uint16_t>((*palette)[static_cast<size_t>(n)])) << "\n";
    }
  }
  out << "' frame k (1 to " << sprite.frameCount << ") with its top-left corner at (x, y)\n";
  out << "x = 0: y = 0: k = 1\n";
  if (mask) {
    out << "PUT (x, y), " << FrameAt("M%", *mask) << ", AND\n";
    out << "PUT (x, y), " << FrameAt("A%", sprite) << ", OR\n";
  } else {
    out << "PUT (x, y), " << FrameAt("A%", sprite) << ", PSET\n";
  }
  return out.str();
}

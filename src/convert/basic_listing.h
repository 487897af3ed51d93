// The QuickBASIC lines that load a frame file into an integer array and PUT its frames
// on the SCREEN 9 (EGA 640x350) screen, with the set's palette and, for transparent
// sprites, the AND mask before the OR of the sprite.
#pragma once

#include <optional>
#include <string>

#include "convert/colour_match.h"

struct BasicArray {
  std::string fileName;  // as the user gave it: BLOAD uses it as it stands
  int frameCount = 0;
  int arraySize = 0;     // words from one frame to the next
  int width = 0, height = 0;
};

// The listing for `sprite` (its SET palette when it has one) and an optional mask.
std::string BasicListing(const BasicArray& sprite, const std::optional<EgaPalette>& palette,
                         const std::optional<BasicArray>& mask);

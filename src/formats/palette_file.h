// The palette file: a palette of 16 EGA colours as a 39-byte memory-image file of 16
// words, one for each attribute.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/memory_image.h"
#include "platform/ega/screen.h"

// The data of a palette file: 16 words.
constexpr int kPaletteFileDataBytes = 32;

// The EGA colour a palette word of a file stands for: its low six bits, the bits the
// palette registers keep (a file made elsewhere may hold any word).
constexpr int16_t EgaColorOfWord(uint16_t word) { return static_cast<int16_t>(word & 63); }

// The palette that the bytes of a palette file hold, each word's low six bits; the
// palette is written only when the bytes fit.
FileCheck ReadPaletteBytes(std::span<const uint8_t> bytes, EgaPalette& palette);
// The 39 bytes of the palette file of `palette`, as the editor saves it.
std::vector<uint8_t> PaletteFileBytes(const EgaPalette& palette);

// What the tests of the palette and pattern files build their bytes from: the power-on
// palette, and words as the little-endian bytes of a file's data.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "unit/files/files_test_drive.h"

constexpr std::array<int16_t, 16> kDefault{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

inline Bytes Words(const std::vector<uint16_t>& words) {
  Bytes bytes;
  for (uint16_t w : words) {
    bytes.push_back(static_cast<uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<uint8_t>(w >> 8));
  }
  return bytes;
}

// Writing indexed PNG pictures into bytes with libpng: one byte an attribute in,
// a 4-bit paletted PNG out whose PLTE entry i is attribute i's colour.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/ega/image_block.h"

// The PNG bytes of `picture` (attributes 0..15) with the 16 colours 0xRRGGBB and the
// tEXt chunks (keyword, text) given, before the image data; with `transparentZero`,
// attribute 0 is transparent (tRNS). Empty when libpng failed.
std::vector<uint8_t> EncodeIndexedPng(const BlockPixels& picture, const std::array<uint32_t, 16>& colours,
                                      const std::vector<std::pair<std::string, std::string>>& texts = {},
                                      bool transparentZero = false);

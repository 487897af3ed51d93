// The 8x8 and 8x14 VGA console glyphs of code page 437, compiled in by the build.
#pragma once

#include <cstdint>

// Row bytes of character c, top row first, leftmost pixel in bit 7.
const uint8_t* Font8x8Glyph(unsigned char c);   // 8 bytes
const uint8_t* Font8x14Glyph(unsigned char c);  // 14 bytes

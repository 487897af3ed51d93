// AND masks for transparent sprites: PUT the mask with AND, then the sprite with OR,
// and colour 0 of the sprite lets the background show through.
#pragma once

#include "platform/ega/image_block.h"

// Attribute 15 where the frame has colour 0 (the background is kept), 0 elsewhere
// (cleared for the sprite's OR).
BlockPixels MakeAndMask(const BlockPixels& frame);

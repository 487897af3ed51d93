// The corner marks that show, while a block is stamped, where its other three corners
// would land.
#pragma once

#include <cstdint>

// Saves the edit-window cells at the block's other three corners relative to the
// cursor (w, h: the block's width and height less one) and paints them colour 15.
void ShowBlockCorners(int16_t w, int16_t h);
// After a short delay, gives the three cells back what ShowBlockCorners saved.
void HideBlockCorners(int16_t w, int16_t h);

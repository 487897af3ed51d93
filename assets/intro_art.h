// The 36 pictures of PMAUX.PM, drawn for the program palette: the title "PIXMORA" over
// "EDITOR" (with a pencil before the one and a paint palette after the other), the
// spinning O, the blinking eye, the walking chick and the gem emblem.
#pragma once

#include <array>

#include "assets/art_canvas.h"

constexpr int kArtImageCount = 36;

// The pictures in the order of the sprite table.
std::array<Canvas, kArtImageCount> DrawIntroArt();

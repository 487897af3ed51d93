// Inverse Image and Inverse Program Colors.
#pragma once

// 1 while the inverted look (white background, black menus) is in effect.
extern int ProgramColorsInverted;

// Every pixel of the active frame takes the complementary colour 15 - c.
void InverseImage();
// Asks, then swaps attributes 0 and 15 between EGA colours 0 and 63.
void InverseProgramColors();

// The palette model and the New Palette editor.
#pragma once

void ApplyDefaultPalette();
void ApplyProgramPalette();
void SetPaletteEntry(int attribute, int egaColor);
void NewPalette();

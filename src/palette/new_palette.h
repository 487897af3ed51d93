// New Palette: the display colour of one attribute changed step by step.
#pragma once

void NewPalette();

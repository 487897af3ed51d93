// The palette menu (default, program palette, save, load) and Change Color 15.
#pragma once

// The PALETTE MENU pop-up; may replace the whole palette. Returns to the caller, which
// puts the mode display back.
void PaletteMenu();
// Changes the EGA colour of attribute 15, the colour of every menu, text and border,
// showing the candidate in attribute 1 until the user confirms. Returns to the caller.
void ChangeColor15();

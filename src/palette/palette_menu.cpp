// The palette menu and Change Color 15 with its sample box.
#include "palette/palette_menu.h"

#include <string>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/colors.h"
#include "palette/palette.h"
#include "palette/palette_files.h"
#include "platform/bios/keyboard.h"
#include "platform/ega/fill.h"
#include "platform/ega/screen.h"
#include "ui/disk_checks.h"
#include "ui/popup.h"

namespace {

constexpr int kMaxEgaColor = 63;
// Attribute 1 shows the candidate colour while colour 15 keeps the menus readable.
constexpr int kSampleAttribute = 1;

// The pop-up pages, line k at row kPopupRow + k (nullptr: a blank line).
constexpr const char* kMenuLines[] = {
    kPopupDashes,
    "|        PALETTE MENU        |",
    kPopupDashes,
    nullptr,
    " [1] Restore Default Palette  ",
    nullptr,
    " [2] Pixmora Palette          ",
    nullptr,
    " [3] Save Current Palette     ",
    nullptr,
    " [4] Load Saved Palette       ",
    nullptr,
    " [Space] to exit this menu.   ",
};
// Line 5 has 31 characters: the printer stops it at the border.
constexpr const char* kExplanationLines[] = {
    kPopupDashes,
    "       Change Color  15       ",
    kPopupDashes,
    " Color 15 is the color of all ",
    " of the menus and frame       ",
    " boundaries. Changing this     ",
    " color with the New Palette   ",
    " function proved difficult    ",
    " and confusing, especially    ",
    " to new users. This option    ",
    " allows you to change color   ",
    " 15 without it affecting the  ",
    " readability of menus until   ",
    " AFTER you have finalized     ",
    " your selection.              ",
    nullptr,
    " Change color 15?             ",
};
constexpr const char* kChooserLines[] = {
    nullptr,
    "     [<]              [>]     ",
    nullptr,
    nullptr,
    nullptr,
    " Keyboard: Press the [<] and",
    "  [>] keys to select the new",
    "  color. Press [Enter] when",
    "  done.",
    nullptr,
    " Mouse: Click on the `[<]' and",
    " `[>]' symbols above to select",
    "  the new color. Click on the",
    "  color itself when done.",
};

void ShowPaletteMenu() {
  const PointerHidden hidden;
  OpenPopup();
  PopupLines(kMenuLines);
}

// The line number the user chose; 9, the exit line, when the user backed out.
int ReadPaletteChoice() {
  AbortFlag = 0;
  float choice = 0;
  ReadMenuChoice(choice);
  if (AbortFlag == 1) return 9;
  return static_cast<int>(choice);
}

void UseProgramPalette() {
  for (int attribute = 0; attribute < 16; ++attribute) {
    SetPaletteEntry(attribute, ProgramPalette[static_cast<size_t>(attribute)]);
  }
  ClosePopup();
  CurrentPalette = ProgramPalette;
}

// The explanation page; true when the user wants to change colour 15.
bool AskChangeColor15() {
  OpenPopup();
  PopupLines(kExplanationLines);
  return AskYes();
}

void ShowChooserPage() {
  ClearPopup();
  PopupLines(kChooserLines);
  const PointerHidden hidden;
  ScreenBox(kSampleBox, 15);
  PrintAt(kPromptRow, kPromptCol, "    Press [Esc] to abort.  ");
}

// The candidate v in attribute 1: everything of that attribute shows it too.
void ShowCandidate(int v) {
  const PointerHidden hidden;
  SetPaletteEntry(kSampleAttribute, v);
  ScreenBoundaryFill(kSampleFillX, kSampleFillY, kSampleAttribute, 15, kWholeScreen);
}

enum class Step { None, Down, Up, Confirm, Cancel };

Step ClickStep(int x, int y) {
  if (kSampleAbortLine.Contains(x, y)) return Step::Cancel;
  if (kSampleUpSide.Contains(x, y)) return Step::Up;
  if (kSampleDownSide.Contains(x, y)) return Step::Down;
  if (kSampleClick.Contains(x, y)) return Step::Confirm;
  return Step::None;
}

Step ReadStep() {
  const std::string key = KeyboardRead();
  if (const int step = StepColorByKey(key); step != 0) return step > 0 ? Step::Up : Step::Down;
  if (key == kKeyEnter) return Step::Confirm;
  if (key == kKeyEsc) return Step::Cancel;
  int count = 0, x = 0, y = 0;
  MouseButtonPress(0, count, x, y);
  if (count == 0) return Step::None;
  return ClickStep(x, y);
}

// Steps the candidate until the user confirms (the colour chosen) or cancels (-1).
int ChooseColor15() {
  int v = 0;
  for (;;) {
    const Step step = ReadStep();
    if (step == Step::Confirm) return v;
    if (step == Step::Cancel) return -1;
    if (step == Step::Up && v < kMaxEgaColor) ShowCandidate(++v);
    if (step == Step::Down && v > 0) ShowCandidate(--v);
  }
}

}  // namespace

void PaletteMenu() {
  ShowPaletteMenu();
  for (;;) {
    switch (ReadPaletteChoice()) {
      case 1:
        ApplyDefaultPalette();
        ClosePopup();
        return;
      case 3:
        UseProgramPalette();
        return;
      case 5:
        SavePalette();
        return;
      case 7:
        LoadPalette();
        return;
      case 9:
        ClosePopup();
        return;
      default:
        break;  // a blank or title line, or keys 6 to 8: the menu stays open
    }
  }
}

void ChangeColor15() {
  if (!AskChangeColor15()) {
    ClosePopup();
    return;
  }
  ShowChooserPage();
  const int16_t ownColor = CurrentPalette[kSampleAttribute];
  const int chosen = ChooseColor15();
  if (chosen >= 0) {
    CurrentPalette[kSampleAttribute] = ownColor;
    CurrentPalette[15] = static_cast<int16_t>(chosen);
    ApplyCurrentPalette();
  } else {
    SetPaletteEntry(kSampleAttribute, ownColor);
  }
  ClosePopup();
}

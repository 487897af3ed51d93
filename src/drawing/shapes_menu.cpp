// The SHAPES & THINGS menu: its pop-up, its own choice reader, and the item table that
// runs one tool and returns to the main loop.
#include "drawing/shapes_menu.h"

#include <cmath>
#include <string>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "drawing/add_text.h"
#include "drawing/block_tools.h"
#include "drawing/inverse.h"
#include "drawing/pattern_fill.h"
#include "drawing/shapes.h"
#include "editwin/draw_modes.h"
#include "palette/palette_menu.h"
#include "platform/bios/keyboard.h"
#include "ui/popup.h"

namespace {

// Text rows 13 to 32 from column 26; row 16 stays blank.
constexpr const char* kMenuLines[] = {
    kPopupDashes,
    "|      SHAPES  & THINGS      |",
    kPopupDashes,
    nullptr,
    " [1] Draw a Circle            ",
    " [2] Draw a Rectangle         ",
    " [3] Draw an Elipse           ",
    " [4] Dot Mode                 ",
    " [5] Line mode                ",
    " [6] Continuous Line Mode     ",
    " [7] Inverse Image            ",
    " [8] Inverse Program Colors   ",
    " [9] Change Color 15          ",
    " [0] Load / Restore Palette   ",
    " [A] Pattern Fill             ",
    " [B] Block Erase              ",
    " [C] Cut and Paste            ",
    " [D] Copy and Stamp           ",
    " [E] Add Text Characters",
    " [Space] to exit.",
};

constexpr int kExitItem = 16;

void ShowMenu() {
  OpenPopup();
  PopupLines(kMenuLines);
}

// The item a key chooses: 1..9, "0" 10, A..E (either case) 11..15; 0 for none.
int ItemOfKey(const std::string& key) {
  if (key.size() != 1) return 0;
  const char c = key[0];
  if (c >= '1' && c <= '9') return c - '0';
  if (c == '0') return 10;
  if (c >= 'A' && c <= 'E') return 11 + (c - 'A');
  if (c >= 'a' && c <= 'e') return 11 + (c - 'a');
  return 0;
}

// Runs a chosen item; false for a number that is no item, which keeps the menu open.
// The mode items close the menu after setting the mode, the others before their tool.
bool RunItem(int item) {
  switch (item) {
    case 1: ClosePopup(); DrawCircle(); return true;
    case 2: ClosePopup(); DrawRectangle(); return true;
    case 3: ClosePopup(); DrawEllipse(); return true;
    // Dot mode keeps the line modes' points; the line modes start afresh.
    case 4: DrawMode = 0; ClosePopup(); return true;
    case 5: DrawMode = 1; ResetLineMode(); ClosePopup(); return true;
    case 6: DrawMode = 2; ResetContinuousMode(); ClosePopup(); return true;
    case 7: ClosePopup(); InverseImage(); return true;
    case 8: ClosePopup(); InverseProgramColors(); return true;
    case 9: ClosePopup(); ChangeColor15(); return true;
    case 10: ClosePopup(); PaletteMenu(); return true;
    case 11: ClosePopup(); PatternFillMenu(); return true;
    case 12: ClosePopup(); BlockErase(); return true;
    case 13: ClosePopup(); CutCopyStamp(0); return true;
    case 14: ClosePopup(); CutCopyStamp(1); return true;
    case 15: ClosePopup(); AddText(); return true;
    case kExitItem: ClosePopup(); return true;
    default: return false;
  }
}

}  // namespace

int ReadShapesChoice() {
  for (;;) {
    const std::string key = KeyboardRead();
    if (const int item = ItemOfKey(key); item != 0) return item;
    if (key == kKeySpace || key == kKeyEsc) {
      AbortFlag = 1;
      return 0;
    }
    int count = 0, mx = 0, my = 0;
    MouseButtonPress(0, count, mx, my);
    if (count == 0) continue;
    if (mx < kMenuClickX1 || mx > kMenuClickX2 || my < kMenuClickY1 || my > kMenuClickY2) {
      AbortFlag = 1;
      return 0;
    }
    // Rounded down, so that text row 17 answers item 1 and row 32 item 16.
    return static_cast<int>(std::floor((my - kMenuFirstItemPx) / 8.0)) + 1;
  }
}

void ShapesMenu() {
  ShowMenu();
  // A tool is run once: the menu does not come back after it.
  for (;;) {
    AbortFlag = 0;
    const int item = ReadShapesChoice();
    if (AbortFlag == 1) {
      ClosePopup();
      break;
    }
    if (RunItem(item)) break;
  }
  ShowDrawMode();
}

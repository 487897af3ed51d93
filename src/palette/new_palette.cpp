// The New Palette editor: one attribute's EGA colour stepped with [<] and [>].
#include "palette/new_palette.h"

#include <string>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/colors.h"
#include "editwin/draw_modes.h"
#include "palette/palette.h"
#include "platform/bios/keyboard.h"
#include "platform/ega/fill.h"
#include "platform/ega/screen.h"

namespace {

constexpr int kMaxEgaColor = 63;

enum class Step { None, Down, Up, Done };

// Shows EGA colour v for attribute c and repaints c's cell of the colour bar.
void ShowValue(int c, int v) {
  const PointerHidden hidden;
  SetPaletteEntry(c, v);
  ScreenBoundaryFill(ColorCellFillX(c), kColorCellFillY, c, 15, kWholeScreen);
}

// The attribute to change, or -1 when the user backed out. Colour 15, the colour of
// every text and border, cannot be changed here: the question comes back.
int PickAttribute() {
  for (;;) {
    HideMouse();
    PrintAt(kMessageRow, kMessageCol, "New Palette: Select color to change.");
    ShowMouse();
    AbortFlag = 0;
    int c = CurrentColor;
    PickColor(c);
    if (AbortFlag == 1) return -1;
    if (c != 15) return c;
  }
}

// The "[<]" and "[>]" of the colour-bar label, and c's own cell, answer clicks.
Step ClickStep(int c, int mx, int my) {
  if (IsOnRateDownPx(mx, my)) return Step::Down;
  if (IsOnRateUpPx(mx, my)) return Step::Up;
  if (IsInColorBarPx(mx, my) && mx > ColorCellLeftPx(c) && mx < ColorCellLeftPx(c + 1)) return Step::Done;
  return Step::None;
}

Step ReadStep(int c) {
  const std::string key = KeyboardRead();
  if (const int step = StepColorByKey(key); step != 0) return step > 0 ? Step::Up : Step::Down;
  if (key == kKeyEnter || key == kKeyEsc) return Step::Done;
  int count = 0, mx = 0, my = 0;
  MouseButtonPress(0, count, mx, my);
  if (count == 0) return Step::None;
  return ClickStep(c, mx, my);
}

// Steps the value until [Enter], [Esc] or a click on the cell; the value reached stays.
int StepValue(int c) {
  int v = 0;
  ShowValue(c, v);
  for (;;) {
    const Step step = ReadStep(c);
    if (step == Step::Done) return v;
    if (step == Step::Up && v < kMaxEgaColor) ShowValue(c, ++v);
    if (step == Step::Down && v > 0) ShowValue(c, --v);
  }
}

}  // namespace

void NewPalette() {
  const int c = PickAttribute();
  if (c < 0) {
    ShowDrawMode();
    return;
  }
  HideMouse();
  PrintAt(kMessageRow, kMessageCol, "New Palette: Use [<] and [>] to change.");
  PrintAt(kSecondMessageRow, kMessageCol, "Press [Enter] to stop.");
  ShowMouse();
  CurrentPalette[static_cast<size_t>(c)] = static_cast<int16_t>(StepValue(c));
  ShowDrawMode();
}

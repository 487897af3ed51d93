// Inverse Image (inverted-copy puts of the preview and the edit window) and Inverse
// Program Colors (the palette entries of attributes 0 and 15).
#include "drawing/inverse.h"

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/onion_skin.h"
#include "palette/palette.h"
#include "platform/cannot_fail.h"
#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"
#include "storage/blocks.h"
#include "ui/popup.h"

int ProgramColorsInverted = 0;

namespace {

// The inverted-copy put writes 15 - c for every pixel c of the block.
void InvertInPlace(ScreenRect rect) {
  if (auto block = GrabBlock(rect)) {
    CannotFail(ScreenPutBlock(rect.x1, rect.y1, *block, PutAction::InvertedCopy));
  }
}

constexpr const char* kExplanation[] = {
    kPopupDashes, "    INVERSE PROGRAM COLORS    ", kPopupDashes,
    nullptr,                          " This routine changes the     ", " background color to white    ",
    " and color 15 (menu text and  ", " frame borders) to black. It  ", " will also change the colors  ",
    " back again.                  ", nullptr,                          " Inverse Program?",
};

constexpr int kEgaBlack = 0, kEgaWhite = 63;

}  // namespace

void InverseImage() {
  const PointerHidden hidden;
  InvertInPlace(ActiveFrameRect());
  // The onion skin's dots are no pixels of the frame: they go before the edit window is
  // inverted, so that no cell keeps an inverted dot, and come back where the inverted
  // frame has colour 0.
  PauseOnionSkin();
  InvertInPlace(EditAreaRect());
  ResumeOnionSkin();
  PaintOnionDots();
}

void InverseProgramColors() {
  OpenPopup();
  PopupLines(kExplanation);
  const bool yes = AskYes();
  ClosePopup();
  if (!yes) return;
  // Always black and white: earlier changes of attributes 0 and 15 are replaced.
  ProgramColorsInverted = ProgramColorsInverted == 0 ? 1 : 0;
  CurrentPalette[0] = static_cast<int16_t>(ProgramColorsInverted == 1 ? kEgaWhite : kEgaBlack);
  CurrentPalette[15] = static_cast<int16_t>(ProgramColorsInverted == 1 ? kEgaBlack : kEgaWhite);
  const PointerHidden hidden;
  for (int a = 0; a < 16; ++a) SetPaletteEntry(a, CurrentPalette[static_cast<size_t>(a)]);
}

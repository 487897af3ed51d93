// Block Erase and Cut/Copy and Stamp: a rectangle of the active frame picked by two
// corners, erased, or lifted into the paste buffer box and stamped where the user points.
#include "drawing/block_tools.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "drawing/stamp_loop.h"
#include "drawing/tool_steps.h"
#include "editwin/draw_modes.h"
#include "platform/cannot_fail.h"
#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"
#include "storage/blocks.h"
#include "storage/pages.h"
#include "ui/popup.h"

namespace {

struct Prompt {
  const char* row1;
  const char* row2;
};

struct BlockPrompts {
  Prompt first, second, stamping;
  const char* label;  // the paste buffer box's first line
};

constexpr Prompt kEraseFirst{"Block Erase: Indicate upper left", "         corner of area to erase."};
constexpr Prompt kEraseSecond{"Block Erase: Indicate lower right", "         corner of area to erase."};
constexpr BlockPrompts kModePrompts[] = {
    {{"Cut and Paste: Indicate upper left", "            corner of area to cut."},
     {"Cut and Paste: Indicate lower right", "             corner of area to cut."},
     {"Cut and Paste: Indicate upper left", "corner of area to paste buffer to."},
     "PASTE"},
    {{"Copy and Stamp: Indicate upper left", "            corner of area to copy."},
     {"Copy and Stamp: Indicate lower right", "            corner of area to copy."},
     {"Copy and Stamp: Indicate upper left", "corner of area to copy buffer to."},
     "COPY"},
};

// Two corners in frame pixels, sorted so that x1 <= x2 and y1 <= y2.
struct Block {
  int x1, y1, x2, y2;
  ScreenRect InPreview() const {
    return {kPreviewOriginX + x1, kPreviewOriginY + y1, kPreviewOriginX + x2, kPreviewOriginY + y2};
  }
};

// Picks the two corners; false when the user pressed Esc, `same` when they coincide.
bool PickCorners(const Prompt& first, const Prompt& second, Block& block, bool& same) {
  ShowMessageLines(first.row1, first.row2);
  if (!PickToolPoint()) return false;
  const int x1 = CursorX, y1 = CursorY;
  ShowMessageLines(second.row1, second.row2);
  if (!PickToolPoint()) return false;
  same = x1 == CursorX && y1 == CursorY;
  block = {std::min(x1, CursorX), std::min(y1, CursorY), std::max(x1, CursorX), std::max(y1, CursorY)};
  return true;
}

void EraseInFrame(const Block& block) {
  HideMouse();
  ClearRect(block.InPreview());
  ShowMouse();
  RebuildEditWindow();
}

// The colour bar and the rows above it, kept while the paste buffer box stands over
// them (2 words while it is closed).
std::vector<uint16_t> gPasteBoxSave(2, 0);

void OpenPasteBox(const char* label) {
  const PointerHidden hidden;
  gPasteBoxSave = MakeBlockBuffer(kPasteSaveX2 - kPasteSaveX1 + 1, kPasteSaveY2 - kPasteSaveY1 + 1);
  if (!ScreenGetBlock(kPasteSaveX1, kPasteSaveY1, kPasteSaveX2, kPasteSaveY2, gPasteBoxSave)) {
    gPasteBoxSave.assign(2, 0);  // cannot happen: the rectangle lies on the screen
  }
  ScreenFillRect(kPasteSaveX1, kPasteSaveY1, kPasteSaveX2, kPasteSaveY2, 0);
  ScreenBox({kPasteBoxX1, kPasteBoxY1, kPasteBoxX2, kPasteBoxY2}, 15);
  PrintAt(kPasteLabelRow, kPasteLabelCol, label);
  PrintAt(kPasteLabelRow + 1, kPasteLabelCol, "BUFFER");
}

void ClosePasteBox() {
  HideMouse();
  ScreenFillRect(kPasteSaveX1, kPasteSaveY1, kPasteSaveX2, kPasteSaveY2, 0);
  // The block was taken from this very place, so the put fits.
  if (gPasteBoxSave.size() > 2) CannotFail(ScreenPutBlock(kPasteSaveX1, kPasteSaveY1, gPasteBoxSave, PutAction::Xor));
  ShowMouse();
  gPasteBoxSave.assign(2, 0);
}

// Copies the block into the paste buffer box; in cut mode it leaves colour 0 behind.
void LiftBlock(const Block& block, int mode) {
  HideMouse();
  if (auto buffer = GrabBlock(block.InPreview())) {
    CannotFail(PutBlockXor(kPasteBlockX, kPasteBlockY, *buffer));
  }
  ShowMouse();
  if (mode == 0) EraseInFrame(block);
}

}  // namespace

void BlockErase() {
  for (;;) {
    Block block{};
    bool same = false;
    if (!PickCorners(kEraseFirst, kEraseSecond, block, same)) break;
    // A block of one pixel cannot be erased: the corners are asked for again.
    if (same) continue;
    EraseInFrame(block);
    break;
  }
  ShowDrawMode();
}

void CutCopyStamp(int mode) {
  const BlockPrompts& prompts = kModePrompts[mode == 0 ? 0 : 1];
  OpenPasteBox(prompts.label);
  Block block{};
  bool same = false;
  if (PickCorners(prompts.first, prompts.second, block, same) && !same) {
    LiftBlock(block, mode);
    CursorX = block.x1;
    CursorY = block.y1;
    RunStampLoop({kPasteBlockX, kPasteBlockY, block.x2 - block.x1, block.y2 - block.y1,
                  [&] { ShowMessageLines(prompts.stamping.row1, prompts.stamping.row2); }});
  }
  ClosePasteBox();
  ShowDrawMode();
}

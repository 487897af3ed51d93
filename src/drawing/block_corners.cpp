// Block corner marks: three 6x6 cells saved, painted solid and restored by XOR puts.
#include "drawing/block_corners.h"

#include <array>
#include <vector>

#include "core/cursor_images.h"
#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/cursor.h"
#include "platform/cannot_fail.h"
#include "platform/ega/image_block.h"

namespace {

struct CornerCell {
  int x = 0, y = 0;
  // False when the cell did not lie wholly on the screen: a tall block near the bottom
  // of a tall frame puts its lower marks below the last line, and those are left out.
  bool shown = false;
  std::vector<uint16_t> saved = std::vector<uint16_t>(kCursorImageWords, 0);
};

std::array<CornerCell, 3> Corners;

// The cells of the block's last column and row and of the cursor's column and row:
// lower right, upper right, lower left.
void PlaceCorners(int w, int h) {
  const int x0 = CellStartPx(CursorX), y0 = CellStartPx(CursorY);
  const int xr = CellStartPx(CursorX + w), yb = CellStartPx(CursorY + h);
  Corners[0].x = xr, Corners[0].y = yb;
  Corners[1].x = xr, Corners[1].y = y0;
  Corners[2].x = x0, Corners[2].y = yb;
}

// XOR puts of one cell's size always fit where its copy was taken.
void XorOnto(const CornerCell& cell, const std::vector<uint16_t>& image) {
  if (!cell.shown) return;
  CannotFail(ScreenPutBlock(cell.x, cell.y, image, PutAction::Xor));
}

}  // namespace

void ShowBlockCorners(int16_t w, int16_t h) {
  PlaceCorners(w, h);
  const PointerHidden hidden;
  for (CornerCell& cell : Corners) {
    cell.shown = ScreenGetBlock(cell.x, cell.y, cell.x + 5, cell.y + 5, cell.saved);
    // The saved image XORed onto itself leaves colour 0, the cursor block makes it 15.
    XorOnto(cell, cell.saved);
    XorOnto(cell, CursorBlockImage);
  }
}

// The cells are where ShowBlockCorners put them, whatever the size.
void HideBlockCorners(int16_t /*w*/, int16_t /*h*/) {
  {
    // The pointer shows again during the pause.
    const PointerHidden hidden;
    for (const CornerCell& cell : Corners) XorOnto(cell, CursorBlockImage);
  }
  ShortDelay();
  const PointerHidden hidden;
  // XOR puts commute, so two marks on one cell come back right in any order.
  for (const CornerCell& cell : Corners) XorOnto(cell, cell.saved);
}

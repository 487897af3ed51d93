// The screen steps shared by the set and animation commands.
#include "sets/set_screen.h"

#include <algorithm>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "files/array_files.h"
#include "platform/cannot_fail.h"
#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"
#include "storage/blocks.h"
#include "storage/frame_picker.h"
#include "storage/pages.h"
#include "storage/set_frames.h"
#include "ui/disk_checks.h"
#include "ui/popup.h"

// Moves frames between the screen and word buffers for the set commands: the active frame is
// copied aside and later put back, and picked storage slots are gathered one after another into a
// set buffer. The mouse pointer is hidden around each screen access, so that it is neither
// captured in a copy nor drawn over.
std::vector<uint16_t> CopyActiveFrame() {
  std::vector<uint16_t> copy(kActiveFrameCopyWords, 0);
  const ScreenRect r = ActiveFrameRect();
  HideMouse();
  CannotFail(ScreenGetBlock(r.x1, r.y1, r.x2, r.y2, copy));
  ShowMouse();
  return copy;
}

void DrawActiveFrameBack(const std::vector<uint16_t>& copy) {
  const PointerHidden hidden;
  ClearRect(kActiveArea);
  CannotFail(ScreenPutBlock(kActiveArea.x1, kActiveArea.y1, copy, PutAction::Copy));
  // A copy kept at a larger frame size is cut to the size now in force.
  const ScreenRect frame = ActiveFrameRect();
  // The copy may reach past the current frame, so the strips to its right and below it are
  // cleared; a frame that fills the area needs neither.
  if (frame.x2 < kActiveArea.x2) ClearRect({frame.x2 + 1, kActiveArea.y1, kActiveArea.x2, kActiveArea.y2});
  if (frame.y2 < kActiveArea.y2) ClearRect({kActiveArea.x1, frame.y2 + 1, kActiveArea.x2, kActiveArea.y2});
}

void ClearPreviewAndEditWindow() {
  const PointerHidden hidden;
  ClearRect(kActiveArea);
  ClearRect(EditAreaRect());
}

// The buffer must have room for a block of the current frame size; false means that the slot could
// not be read.
bool CopySlotFrame(int slot, std::span<uint16_t> into) {
  const ScreenRect r = SlotFrameRect(slot);
  HideMouse();
  const bool copied = ScreenGetBlock(r.x1, r.y1, r.x2, r.y2, into);
  ShowMouse();
  return copied;
}

bool DrawFrameInPreview(std::span<const uint16_t> set, int arraySize, int frame) {
  HideMouse();
  const bool drawn = PutSetBlock(set, arraySize, frame, kActiveArea.x1, kActiveArea.y1);
  ShowMouse();
  return drawn;
}

// The caller's buffer must hold limit * arraySize words. Frame i counts from 1 and starts at word
// (i - 1) * arraySize: with 100 words a frame, the third fills words 200 to 299. Backing out of
// PickSlot ends the selection and keeps the frames chosen so far.
int ChooseFrames(std::vector<uint16_t>& frames, int arraySize, int limit, const std::function<void(int)>& ask) {
  std::vector<uint16_t> frame = MakeBlockBuffer(FrameWidth, FrameHeight);
  int count = 0;
  for (int i = 1; i <= limit; ++i) {
    ask(i);
    int slot = 1;
    if (!PickSlot(slot)) break;
    if (!CopySlotFrame(slot, frame)) continue;
    std::copy_n(frame.begin(), arraySize, frames.begin() + static_cast<long>(i - 1) * arraySize);
    count = i;
    ClearPreviewAndEditWindow();
    // Drawn from the set buffer instead of the scratch block, so the user sees what was stored.
    CannotFail(DrawFrameInPreview(frames, arraySize, i));
  }
  return count;
}

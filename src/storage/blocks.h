// The rectangles the storage commands work on and the copy/put steps between the
// screen and image-block buffers that they all share.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/layout.h"
#include "platform/ega/screen.h"

// The active frame at actual size, from the active frame's origin.
ScreenRect ActiveFrameRect();
// The edit window cells of the frame: (1,1)-(6w, 6h).
ScreenRect EditAreaRect();
// Slot n (1..48) holding exactly one frame of the current size.
ScreenRect SlotFrameRect(int slot);
// One column and one row more than the frame: what slot-to-slot copies carry.
ScreenRect SlotCopyRect(int slot);
// The whole 49x33 place of slot n, cleared before a frame is put there.
ScreenRect SlotAreaRect(int slot);

// Copies the rectangle into a fresh buffer of ArrayDim + 1 words; nothing when it
// does not fit (then the caller does nothing further).
[[nodiscard]] std::optional<std::vector<uint16_t>> GrabBlock(ScreenRect rect);
// Puts a block with the XOR action; on a cleared area this is an exact copy.
[[nodiscard]] bool PutBlockXor(int x, int y, const std::vector<uint16_t>& block);
void ClearRect(ScreenRect rect);
// Clears the frame's cells of the edit window and repaints them from the preview box:
// RedrawEditWindow paints only cells that are not colour 0.
void RebuildEditWindow();

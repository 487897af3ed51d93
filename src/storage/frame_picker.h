// The frame picker: a slot of the storage area chosen with the arrow keys or a click.
#pragma once

// The slot picked (1..48), with AbortFlag = 1 when the user backed out.
void PickFrame(int& slot);
// One picking step of a command: PickFrame with AbortFlag cleared first; false (and
// AbortFlag = 1) when the user backed out.
[[nodiscard]] bool PickSlot(int& slot);

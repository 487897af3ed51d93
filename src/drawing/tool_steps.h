// The steps every drawing tool shares: prompts on the message lines, picking a point
// or a colour, and rebuilding the edit window from the preview box.
#pragma once

#include <string_view>

// PickPoint with AbortFlag cleared first; false when the user pressed Esc.
[[nodiscard]] bool PickToolPoint();
// PickColor with AbortFlag cleared first; false when the user backed out.
[[nodiscard]] bool PickToolColor(int& color);

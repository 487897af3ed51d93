// What the set and animation commands share on the screen: message lines, pop-up
// headings, the active-frame copy, the preview box and edit window, frames taken from
// slots and drawn from a set buffer.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Words of the buffer that keeps the active frame while a command uses the preview box.
constexpr int kActiveFrameCopyWords = 501;


// The image block of the active frame, in a 501-word buffer.
std::vector<uint16_t> CopyActiveFrame();
// Draws the copy back over the preview box and clears what lies outside the frame
// size now in force, so preview and edit window agree after a change of size.
void DrawActiveFrameBack(const std::vector<uint16_t>& copy);
// Clears the preview box and the edit window cells of the current frame size.
void ClearPreviewAndEditWindow();

// Copies the FrameWidth x FrameHeight frame of slot `slot` on the page shown into
// `into` (at least arraySize words).
[[nodiscard]] bool CopySlotFrame(int slot, std::span<uint16_t> into);
// Draws frame i (from 1) of the set buffer at the preview box, replacing its pixels;
// only the frame's own words are used.
[[nodiscard]] bool DrawFrameInPreview(std::span<const uint16_t> set, int arraySize, int frame);
// The frame chooser of Animate Frames and Save Random Frame Set: frames picked from the
// slots one by one into `frames` (arraySize words apart), each drawn in the preview box
// as it is taken, until [Esc] or `limit`; `ask(i)` shows the message lines for the i-th
// (a slot that cannot be copied asks again for the same one). How many were chosen.
int ChooseFrames(std::vector<uint16_t>& frames, int arraySize, int limit, const std::function<void(int)>& ask);

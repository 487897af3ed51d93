// Saving frame sets: Save Sequential Frame Set, Save Random Frame Set, Show Save
// Calculations, and the save-name dialog and two-file write they share with the
// animation save.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The most frames a random set or an animation may hold: min(MaxSetFrames, 256).
int RandomSetLimit(int arraySize);

// Frames from slot s1 of page p1 forward to slot s2 of page p2, running on page after
// page and from page 6 to page 1; on one page, s2 - s1 + 1 (below 1 when s2 < s1).
int SequentialFrameCount(int s1, int p1, int s2, int p2);

void ShowSaveCalculations();
void SaveSequentialSet();
void SaveRandomSet();

// The save-name dialog inside the open pop-up, under `heading`: path, name, "Save as:".
// Closes the pop-up; returns CurrentPath + name, or false when the user declined.
[[nodiscard]] bool AskSaveName(std::string_view heading, std::string& fullName);
// Writes the SET file and the frame file of `count` frames of the current frame size
// from `set`. `gather`, when given, fills `set` once the drive, the name and the free
// space passed their checks, before either file is written (the sequential save takes
// its frames from the pages then); both files are then written together. ErrorFlag = 1
// after a dialog.
void WriteFrameSet(const std::string& fullName, std::vector<uint16_t>& set, int count,
                   const std::function<void(std::vector<uint16_t>&)>& gather = {});

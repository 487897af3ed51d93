// Loading frame sets: Load a Set Sequentially, Load a Set Randomly, and ReadFrameSet,
// the reading and checking of a set's two files that both share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/set_file.h"
#include "ui/disk_checks.h"

// Load menu items [2] and [3].
void LoadSetSequentially();
void LoadSetRandomly();

// Reads the SET file beside the frame file `name` (without path, in CurrentPath), then
// the frame file, each once, and checks them (DecodeFrameSet's steps); every fault ends
// in its dialog with ErrorFlag = 1 and nothing changed.
[[nodiscard]] bool ReadFrameSet(const std::string& name, SetInfo& info, std::vector<uint16_t>& set);
// The same for the frame file `frameName` (with its path) and its SET file beside it,
// found as `lookup` says.
[[nodiscard]] bool ReadFrameSetFiles(const std::string& frameName, FileLookup lookup, SetInfo& info,
                                     std::vector<uint16_t>& set);
// A set opened from outside the editor (the command line, a drop): its frame size and
// palette are taken without a question and its frames placed from slot 1 of page 1 on;
// the active frame stays. A fault ends in its dialog with nothing changed.
void LoadSetAtFirstSlot(const std::string& frameName);

// Loading frame sets: Load a Set Sequentially, Load a Set Randomly, and ReadFrameSet,
// the reading and checking of a set's two files that both share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/set_file.h"

// Load menu items [2] and [3].
void LoadSetSequentially();
void LoadSetRandomly();

// Reads the SET file beside the frame file `name` (without path, in CurrentPath), then
// the frame file, each once, and checks them (DecodeFrameSet's steps); every fault ends
// in its dialog with ErrorFlag = 1 and nothing changed.
[[nodiscard]] bool ReadFrameSet(const std::string& name, SetInfo& info, std::vector<uint16_t>& set);

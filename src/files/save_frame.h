// Save Active Frame: path and name pages, drive and free-space checks, the save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Save menu item [1], entered with the menu's pop-up still open; `frame` holds the
// active frame's image block of `arrayDim` words (ArrayDim of the frame size).
void SaveActiveFrame(const std::vector<uint16_t>& frame, int arrayDim);
// The checks and the write of the single-frame file `fullName`; a frame saved is the
// one Ctrl+S saves again (LastFrameFile). ErrorFlag = 1 after a failure's dialog.
void SaveFrameFile(const std::string& fullName, const std::vector<uint16_t>& frame, int arrayDim);

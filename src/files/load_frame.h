// Load Single Frame and the single-frame size limit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/single_frame.h"
#include "ui/disk_checks.h"

// Words of the buffer a single-frame file is loaded into.
constexpr int kSingleFrameBufferWords = 501;

// Load menu item [1]; entered with the Load menu's pop-up still open.
void LoadSingleFrame();
// The checks and the load of a picked file (its full name), then the loaded block as
// the new 48 x 32 active frame; ErrorFlag = 1 after any failure's dialog. The file is
// read once; the checks and the parse are ParseSingleFrameFile on its bytes. A frame
// loaded is the one Ctrl+S saves again (LastFrameFile).
void LoadFrameFile(const std::string& fullName, FileLookup lookup = FileLookup::Search);

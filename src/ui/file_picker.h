// The full-screen file picker: five columns of up to 40 names, typed or clicked choice.
#pragma once

#include <string>

// Lists the files matching `mask` and returns the chosen name (without path) in `name`;
// ErrorFlag = 1 when nothing matched (after a dialog) or the user pressed Esc, and
// `name` is then left as it was. The screen still shows the listing on return.
void PickFile(const std::string& mask, std::string& name);

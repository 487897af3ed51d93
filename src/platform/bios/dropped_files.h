// Files dropped on the window or the page: the back-ends hand them over as they come
// (BackendDropFiles, platform/backend.h), the editor takes them at its next key read.
#pragma once

#include <string>
#include <vector>

// The paths dropped since the last call, in the order they came; empty when none.
std::vector<std::string> TakeDroppedFiles();
// Whether dropped files wait for the editor.
bool HasDroppedFiles();

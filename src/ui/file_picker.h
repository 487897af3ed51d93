// The full-screen file picker.
#pragma once

#include <string>

void PickFile(const std::string& spec, std::string& name);

// One-line text and number entry fields.
#pragma once

#include <cstdint>
#include <string>

void EnterText(int row, int col, int maxLength, std::string& text);
void EnterNumber(int row, int col, int maxLength, int32_t& value);

// Pictures of the emulated screen for the replay runner: PNG screenshots and raw dumps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// 640 x 350 attribute bytes row by row, then the 16 palette registers.
constexpr size_t kScreenDumpBytes = 640 * 350 + 16;

// The screen as 24-bit RGB triples, row by row, through the palette registers.
std::vector<uint8_t> ScreenToRgb();
// Both return false when the file cannot be written.
[[nodiscard]] bool WriteScreenPng(const std::string& path);
[[nodiscard]] bool WriteScreenDump(const std::string& path);

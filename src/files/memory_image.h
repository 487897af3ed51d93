// The memory-image ("BSAVE") file: 0xFD, segment, offset, data length, then the data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

void SaveArrayToFile(const std::string& name, const std::vector<uint16_t>& data, int32_t byteCount);
void LoadArrayFromFile(const std::string& name, std::vector<uint16_t>& data);
void ShowLoadedFrame(const std::vector<uint16_t>& data);

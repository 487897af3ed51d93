// DOS queries and the drive, free-space and file checks with their error dialogs.
#pragma once

#include <cstdint>
#include <string>

std::string CurrentDrive();
void SelectDrive(const std::string& letter);
int32_t DriveFreeBytes(const std::string& letter);
std::string FindFirstFile(const std::string& spec);
std::string FindNextFile();
void CheckDrive(const std::string& letter);
void CheckFreeSpace(int32_t bytesNeeded);
void CheckFileExists(const std::string& name);
void CheckFileType(int expected, const std::string& name);
void CheckFileSize(int32_t expected, const std::string& name);

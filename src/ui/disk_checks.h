// DOS queries and the drive, free-space and file checks with their error dialogs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Drive letters are one-character strings; the queries upper-case them.
std::string CurrentDrive();
void SelectDrive(const std::string& letter);
// Free bytes of a drive, or -1 for an invalid drive or a letter string that is not one
// character long.
int32_t DriveFreeBytes(const std::string& letter);
// Ordinary files only; "" when nothing (more) matches.
std::string FindFirstFile(const std::string& spec);
std::string FindNextFile();

// Each check sets ErrorFlag to 0 when it passes; when it fails it sets ErrorFlag to 1
// and shows its error dialog.
void CheckDrive(const std::string& letter);
void CheckFreeSpace(int32_t bytesNeeded);
void CheckFileExists(const std::string& name);
// The header checks expect CheckFileExists to have passed for the same name.
void CheckFileType(int expected, const std::string& name);
void CheckFileSize(int32_t expected, const std::string& name);

// The dialogs of the three file checks, for loaders that check bytes they have read:
// each sets ErrorFlag = 1.
void ShowFileNotFoundDialog(const std::string& name);
void ShowWrongFileTypeDialog(const std::string& name);
void ShowWrongFileSizeDialog(const std::string& name);
// Reads the file's first maxBytes bytes (all of a shorter file) into `bytes` at once;
// false (and `bytes` empty) when it cannot be opened.
[[nodiscard]] bool ReadFileBytes(const std::string& name, size_t maxBytes, std::vector<uint8_t>& bytes);

// What a file's memory-image header says and how much data really follows it.
struct ImageHeaderInfo {
  bool complete = false;   // all 7 header bytes were there
  int32_t length = 0;      // the length field (0 when the header is incomplete)
  int32_t dataBytes = 0;   // data bytes present, at most `length`
  [[nodiscard]] bool HoldsAnnouncedData() const { return complete && dataBytes == length; }
};
// Reads the header of a file and counts the data behind it (complete = false also when
// the file cannot be opened).
ImageHeaderInfo ReadImageHeader(const std::string& name);

// One line of a pop-up dialog: text printed at row PopupRow + k, column PopupCol.
struct PopupText {
  int k;
  std::string text;
};
// The common error dialog: ErrorFlag = 1, the banner, the lines, "Press [Space]", close.
void ShowErrorDialog(std::initializer_list<PopupText> lines);
// Prints dialog lines in the open pop-up with the mouse pointer hidden.
void PrintPopupLines(std::initializer_list<PopupText> lines);

// DOS queries and the drive, free-space and file checks with their error dialogs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/memory_image.h"
#include "ui/popup.h"

// Drive letters are one-character strings; the queries upper-case them.
std::string CurrentDrive();
void SelectDrive(const std::string& letter);
// Free bytes of a drive, or -1 for an invalid drive or a letter string that is not one
// character long.
int32_t DriveFreeBytes(const std::string& letter);
// Ordinary files only, and only names that can be typed (every character one that the
// name fields take), so that whatever is listed can also be opened by its typed name;
// "" when nothing (more) matches.
std::string FindFirstFile(const std::string& mask);
std::string FindNextFile();

// Each check sets ErrorFlag to 0 when it passes; when it fails it sets ErrorFlag to 1
// and shows its error dialog.
void CheckDrive(const std::string& letter);
void CheckFreeSpace(int32_t bytesNeeded);
void CheckFileExists(const std::string& name);
// The same for a file the program names itself (the SET file beside a frame file),
// looked up by that name: it need not fit the search's 12-character names.
void CheckNamedFileExists(const std::string& name);
// How a loader finds its file: by the search, as the picker lists it (at most 12
// characters), or by the name as given (a file named on the command line or dropped on
// the window, whatever the length of its name).
enum class FileLookup { Search, Named };
void CheckFileFound(const std::string& name, FileLookup lookup);

// Loaders work on the bytes of their file read once: the checks and the parse look at
// the same bytes (so nothing can change between them), and only the thin command
// around them shows dialogs. The pattern of a loader:
//   CheckFileExists(name)                       the directory search, with its dialog
//   ReadFileBytesOrShowDialog(name, max, f)     false: the bad-name dialog was shown
//   check = CheckImageBytes(f, length)          or the loader's own checks on `f`
//   ShowFileCheckDialog(check, name)            the dialog of a failed check
//   parse and draw the data                     byte-level, also called by its fuzz target

// Reads the file's first maxBytes bytes (all of a shorter file) into `bytes` in one open,
// read and close; false (and `bytes` empty) when it cannot be opened or read.
[[nodiscard]] bool ReadFileBytes(const std::string& name, size_t maxBytes, std::vector<uint8_t>& bytes);
// The same, and a file that cannot be read shows " Bad File Name Error." (ErrorFlag = 1).
[[nodiscard]] bool ReadFileBytesOrShowDialog(const std::string& name, size_t maxBytes,
                                             std::vector<uint8_t>& bytes);

// The dialogs of the file checks, for loaders that check bytes they have read: each
// sets ErrorFlag = 1. The bad-name dialog is the error of any failed create, open,
// read or write.
void ShowFileNotFoundDialog(const std::string& name);
void ShowWrongFileTypeDialog(const std::string& name);
// The file named on line 7 and why on line 8 (a frame file "is too large"; a SET file
// whose own values are impossible "is damaged").
constexpr const char* kTooLargeReason = " is too large.              ";
constexpr const char* kDamagedReason = " is damaged.                ";
void ShowWrongFileSizeDialog(const std::string& name, const char* reason = kTooLargeReason);
// The size dialog for a frame file whose size is not the one its SET file gives.
void ShowSetMismatchDialog(const std::string& frameName);
void ShowBadFileNameDialog();
// " Bload Transfer Corrupt": loaded data that cannot be drawn (the block does not fit or
// asks for more words than were loaded); shows the pointer again first.
void ShowTransferCorruptDialog();

// The outcome of the header checks on a file's bytes (FileCheck, CheckImageBytes) is
// formats/memory_image's; each failure has its dialog.
// The dialog of a failed check (and ErrorFlag = 1); nothing for Passed.
void ShowFileCheckDialog(FileCheck check, const std::string& name);

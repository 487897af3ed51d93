// DOS queries and the drive, free-space and file checks with their error dialogs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ui/memory_image.h"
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
// Whether every character of `name` is one the name fields take (the blank and
// codes 35..126).
bool IsTypableName(const std::string& name);

// Each check sets ErrorFlag to 0 when it passes; when it fails it sets ErrorFlag to 1
// and shows its error dialog.
void CheckDrive(const std::string& letter);
void CheckFreeSpace(int32_t bytesNeeded);
void CheckFileExists(const std::string& name);
// The same for a file the program names itself (the SET file beside a frame file),
// looked up by that name: it need not fit the search's 12-character names.
void CheckNamedFileExists(const std::string& name);
// The header checks expect CheckFileExists to have passed for the same name. Each reads
// the file once; a file that cannot be read ends in " Bad File Name Error.".
void CheckFileType(int expected, const std::string& name);
void CheckFileSize(int32_t expected, const std::string& name);

// Loaders work on the bytes of their file read once: the checks and the parse look at
// the same bytes (so nothing can change between them), and only the thin command
// around them shows dialogs. The pattern of a loader:
//   CheckFileExists(name)                       the directory search, with its dialog
//   ReadFileBytesOrShowDialog(name, max, f)     false: the bad-name dialog was shown
//   check = CheckImageBytes(f, length)          or the loader's own checks on `f`
//   ShowFileCheckDialog(check, name)            the dialog of a failed check
//   parse and draw the data                     byte-level, also called by its fuzz target

// A memory-image file is its 7-byte header and at most 65,535 data bytes: nothing past
// those can matter to a loader.
constexpr std::size_t kMaxImageFileBytes = kMemoryImageHeaderBytes + 65535;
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

// What the bytes of a memory-image file say.
struct ImageHeaderInfo {
  int firstByte = -1;      // the mark; -1 for an empty file
  bool complete = false;   // all 7 header bytes were there
  int32_t length = 0;      // the length field (0 when the header is incomplete)
  std::span<const uint8_t> data;  // the data present, at most `length` bytes
  [[nodiscard]] int32_t DataBytes() const { return static_cast<int32_t>(data.size()); }
  [[nodiscard]] bool HoldsAnnouncedData() const { return complete && DataBytes() == length; }
};
ImageHeaderInfo ParseImageHeader(std::span<const uint8_t> file);

// The outcome of the header checks on a file's bytes; each failure has its dialog.
enum class FileCheck { Passed, Unreadable, WrongType, WrongSize };
// CheckFileType with kMemoryImageMark, then CheckFileSize with `expectedLength`, on the bytes; a file
// that ends before its header or before the data it announces is the wrong size.
FileCheck CheckImageBytes(std::span<const uint8_t> file, int32_t expectedLength);
// The dialog of a failed check (and ErrorFlag = 1); nothing for Passed.
void ShowFileCheckDialog(FileCheck check, const std::string& name);

// DOS drive and file-search queries, the disk and file checks and their dialogs.
#include "ui/disk_checks.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "formats/memory_image.h"
#include "platform/dos/dos_drives.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/dos_search.h"
#include "ui/popup.h"

namespace {

// The DTA's name field holds 8 + "." + 3 characters and the zero.
constexpr size_t kDtaNameChars = 13;

// Callers pass exactly one character. The cast matters because toupper is undefined for negative
// char values other than EOF.
int UpperLetterCode(const std::string& letter) {
  return std::toupper(static_cast<unsigned char>(letter[0]));
}

// Cuts a longer name to 13 characters; a shorter one comes back whole.
std::string DtaName(const std::string& found) {
  return found.substr(0, kDtaNameChars);
}

// The next name of the search in progress that can be typed, or "".
std::string NextTypableName(bool found, std::string& name) {
  while (found && !IsTypableName(name)) found = DosFindNext(name);
  // The loop tests the full name, and it is cut only here. "" doubles as the end-of-search signal,
  // so callers need no separate flag.
  return found ? DtaName(name) : "";
}

}  // namespace

std::string CurrentDrive() {
  return std::string(1, static_cast<char>('A' + DosCurrentDrive()));
}

// Drive numbers count from 0 here: "c" becomes 'C', 67 - 65 = 2. A string of any other length
// leaves the current drive as it was.
void SelectDrive(const std::string& letter) {
  if (letter.size() != 1) return;
  DosSelectDrive(UpperLetterCode(letter) - 65);
}

// The free-space query counts drives from 1, unlike SelectDrive: "C" gives 67 - 64 = 3.
int32_t DriveFreeBytes(const std::string& letter) {
  if (letter.size() != 1) return -1;
  DosFreeSpace space = DosGetFreeSpace(UpperLetterCode(letter) - 64);
  // 0xFFFF sectors per cluster is DOS's answer for an invalid drive, so it must be caught before
  // the counts are multiplied.
  if (space.sectorsPerCluster == 0xFFFF) return -1;
  // The three counts are unsigned 16-bit values multiplied in 32 bits.
  uint32_t bytes = uint32_t{space.sectorsPerCluster} * uint32_t{space.bytesPerSector} *
                   uint32_t{space.freeClusters};
  return static_cast<int32_t>(bytes);
}

// Begins a search and skips ahead to the first name that can be typed, so "" can also mean that
// files matched but none had such a name.
std::string FindFirstFile(const std::string& mask) {
  std::string found;
  const bool any = DosFindFirst(mask, found);
  return NextTypableName(any, found);
}

// Takes no mask: it carries on the search that FindFirstFile began, so that call has to come
// first.
std::string FindNextFile() {
  std::string found;
  const bool any = DosFindNext(found);
  return NextTypableName(any, found);
}

// Passed returns without touching ErrorFlag, so an earlier value survives. WrongSize uses the
// default reason, the too-large text.
void ShowFileCheckDialog(FileCheck check, const std::string& name) {
  switch (check) {
    case FileCheck::Passed: return;
    case FileCheck::Unreadable: ShowBadFileNameDialog(); return;
    case FileCheck::WrongType: ShowWrongFileTypeDialog(name); return;
    case FileCheck::WrongSize: ShowWrongFileSizeDialog(name); return;
  }
}

// The error of any failed create, open, read or write, whatever its cause.
void ShowBadFileNameDialog() {
  // ShowErrorDialog sets ErrorFlag to 1 and waits for the user. The numbers are rows within the
  // pop-up; text starts at 4 because the banner fills rows 0 to 2.
  ShowErrorDialog({{4, " Bad File Name Error."},
                   {6, " The path and/or filename used"},
                   {7, " is invalid. Note: This is NOT"},
                   {8, " a file not found error.      "}});
}

// SelectDrive reports no failure, so the current drive is read back to see whether the change took
// effect. ErrorFlag is cleared before the comparison because the dialog sets it again.
void CheckDrive(const std::string& letter) {
  SelectDrive(letter);
  ErrorFlag = 0;
  if (CurrentDrive() == letter) return;
  ShowErrorDialog({{4, "Drive Specified Doesn't Exist."}, {6, " The save has been aborted."}});
}

// Looks at the current drive, so the target must already be selected, as CheckDrive does. An
// invalid drive counts as -1 free bytes, which refuses any size from 0 up.
void CheckFreeSpace(int32_t bytesNeeded) {
  const std::string drive = CurrentDrive();
  const int32_t freeBytes = DriveFreeBytes(drive);
  ErrorFlag = 0;
  // Strictly less: a file that would fill the disk to the last byte is refused.
  if (bytesNeeded < freeBytes) return;
  ShowErrorDialog({{4, " Insufficient Space on Drive " + drive}, {6, " The save has been aborted."}});
}

// The name follows ">" on its own row, where PrintPopupLines cuts it at the border.
void ShowFileNotFoundDialog(const std::string& name) {
  ShowErrorDialog({{4, " File Not Found Error."}, {6, " Cannot find file:"}, {7, ">" + name}});
}

void ShowWrongFileTypeDialog(const std::string& name) {
  ShowErrorDialog({{4, " Wrong File Type Error."},
                   {6, " The file:"},
                   {7, ">" + name},
                   {8, " is not a memory image file."},
                   {9, " (i.e. not created by BSAVE)"},
                   {10, " Please consult the "},
                   {11, " documentation or the Quick   "},
                   {12, " Basic Bible for details.     "}});
}

void ShowWrongFileSizeDialog(const std::string& name, const char* reason) {
  ShowErrorDialog({{4, " Wrong File Size Error."},
                   {6, " The file:"},
                   {7, ">" + name},
                   {8, reason},
                   {9, std::string(28, ' ')},
                   {10, " Please consult the "},
                   {11, " documentation for details.   "}});
}

// The line " It does not match its .SET file." is wider than the pop-up: it is
// broken after "its".
void ShowSetMismatchDialog(const std::string& frameName) {
  ShowErrorDialog({{4, " Wrong File Size Error."},
                   {6, " The file:"},
                   {7, ">" + frameName},
                   {8, " It does not match its       "},
                   {9, " .SET file.                  "},
                   {10, " Please consult the "},
                   {11, " documentation for details.   "}});
}

// Clearing on failure keeps a caller from parsing bytes left by a partial read or an earlier file.
bool ReadFileBytes(const std::string& name, size_t maxBytes, std::vector<uint8_t>& bytes) {
  if (DosReadFile(name, maxBytes, bytes)) return true;
  bytes.clear();
  return false;
}

// Success leaves ErrorFlag as it was; only the dialog sets it.
bool ReadFileBytesOrShowDialog(const std::string& name, size_t maxBytes, std::vector<uint8_t>& bytes) {
  if (ReadFileBytes(name, maxBytes, bytes)) return true;
  ShowBadFileNameDialog();
  return false;
}

// Goes through the directory search, so a file whose name cannot be typed counts as not found.
void CheckFileExists(const std::string& name) {
  const std::string found = FindFirstFile(name);
  ErrorFlag = 0;
  if (!found.empty()) return;
  ShowFileNotFoundDialog(name);
}

void CheckNamedFileExists(const std::string& name) {
  ErrorFlag = 0;
  if (!DosIsFile(name)) ShowFileNotFoundDialog(name);
}

void CheckFileFound(const std::string& name, FileLookup lookup) {
  if (lookup == FileLookup::Named) CheckNamedFileExists(name);
  else CheckFileExists(name);
}

// The dialog hides and shows the pointer in pairs, so the extra ShowMouse must come first to
// balance the failed routine's hide.
void ShowTransferCorruptDialog() {
  ShowMouse();  // the failed drawing routine had hidden the pointer
  ShowErrorDialog({{4, " Bload Transfer Corrupt"},
                   {6, " The data loaded from disk has"},
                   {7, "been corrupted during loading."},
                   {8, " Please try loading the file  "},
                   {9, " again. Repeated failures may "},
                   {10, " indicate a dammaged file or  "},
                   {11, " hardware problems.           "}});
}

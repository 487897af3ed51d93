// DOS drive and file-search queries, the five disk and file checks and their dialogs.
#include "ui/disk_checks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "platform/dos.h"
#include "ui/popup.h"

namespace {

constexpr int kHeaderBytes = 7;
// The DTA's name field holds 8 + "." + 3 characters and the zero.
constexpr size_t kDtaNameChars = 13;

int UpperLetterCode(const std::string& letter) {
  return std::toupper(static_cast<unsigned char>(letter[0]));
}

std::string DtaName(const std::string& found) {
  return found.substr(0, kDtaNameChars);
}

// Reads up to into.size() bytes, going on after short reads until the end of the file.
int ReadFully(int handle, std::span<uint8_t> into) {
  size_t total = 0;
  while (total < into.size()) {
    int got = DosRead(handle, into.subspan(total));
    if (got <= 0) break;
    total += static_cast<size_t>(got);
  }
  return static_cast<int>(total);
}

int32_t CountDataBytes(int handle, int32_t limit) {
  std::array<uint8_t, 4096> chunk{};
  int32_t counted = 0;
  while (counted < limit) {
    size_t want = std::min<size_t>(chunk.size(), static_cast<size_t>(limit - counted));
    int got = DosRead(handle, std::span<uint8_t>(chunk.data(), want));
    if (got <= 0) break;
    counted += got;
  }
  return counted;
}

}  // namespace

std::string CurrentDrive() {
  return std::string(1, static_cast<char>('A' + DosCurrentDrive()));
}

void SelectDrive(const std::string& letter) {
  if (letter.size() != 1) return;
  DosSelectDrive(UpperLetterCode(letter) - 65);
}

int32_t DriveFreeBytes(const std::string& letter) {
  if (letter.size() != 1) return -1;
  DosFreeSpace space = DosGetFreeSpace(UpperLetterCode(letter) - 64);
  if (space.sectorsPerCluster == 0xFFFF) return -1;
  // The three counts are unsigned 16-bit values multiplied in 32 bits.
  uint32_t bytes = uint32_t{space.sectorsPerCluster} * uint32_t{space.bytesPerSector} *
                   uint32_t{space.freeClusters};
  return static_cast<int32_t>(bytes);
}

std::string FindFirstFile(const std::string& spec) {
  std::string found;
  if (!DosFindFirst(spec, found)) return "";
  return DtaName(found);
}

std::string FindNextFile() {
  std::string found;
  if (!DosFindNext(found)) return "";
  return DtaName(found);
}

void PrintPopupLines(std::initializer_list<PopupText> lines) {
  HideMouse();
  for (const PopupText& line : lines) PrintAt(PopupRow + line.k, PopupCol, line.text);
  ShowMouse();
}

void ShowErrorDialog(std::initializer_list<PopupText> lines) {
  ErrorFlag = 1;
  ShowErrorBanner();
  PrintPopupLines(lines);
  PressSpaceToContinue();
  ClosePopup();
}

ImageHeaderInfo ReadImageHeader(const std::string& name) {
  ImageHeaderInfo info;
  int handle = DosOpenRead(name);
  if (handle < 0) return info;
  std::array<uint8_t, kHeaderBytes> header{};
  if (ReadFully(handle, header) == kHeaderBytes) {
    info.complete = true;
    info.length = header[6] * 256 + header[5];
    info.dataBytes = CountDataBytes(handle, info.length);
  }
  (void)DosClose(handle);
  return info;
}

void CheckDrive(const std::string& letter) {
  SelectDrive(letter);
  ErrorFlag = 0;
  if (CurrentDrive() == letter) return;
  ShowErrorDialog({{4, "Drive Specified Doesn't Exist."}, {6, " The save has been aborted."}});
}

void CheckFreeSpace(int32_t bytesNeeded) {
  const std::string drive = CurrentDrive();
  const int32_t freeBytes = DriveFreeBytes(drive);
  ErrorFlag = 0;
  // Strictly less: a file that would fill the disk to the last byte is refused.
  if (bytesNeeded < freeBytes) return;
  ShowErrorDialog({{4, " Insufficient Space on Drive " + drive}, {6, " The save has been aborted."}});
}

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

void ShowWrongFileSizeDialog(const std::string& name) {
  ShowErrorDialog({{4, " Wrong File Size Error."},
                   {6, " The file:"},
                   {7, ">" + name},
                   {8, " is too large.              "},
                   {9, std::string(28, ' ')},
                   {10, " Please consult the "},
                   {11, " documentation for details.   "}});
}

bool ReadFileBytes(const std::string& name, size_t maxBytes, std::vector<uint8_t>& bytes) {
  bytes.clear();
  const int handle = DosOpenRead(name);
  if (handle < 0) return false;
  bytes.resize(maxBytes);
  bytes.resize(static_cast<size_t>(ReadFully(handle, bytes)));
  (void)DosClose(handle);
  return true;
}

void CheckFileExists(const std::string& name) {
  const std::string found = FindFirstFile(name);
  ErrorFlag = 0;
  if (!found.empty()) return;
  ShowFileNotFoundDialog(name);
}

void CheckFileType(int expected, const std::string& name) {
  // An empty or unreadable file has no mark: it counts as the wrong type.
  int firstByte = -1;
  int handle = DosOpenRead(name);
  if (handle >= 0) {
    std::array<uint8_t, 1> mark{};
    if (ReadFully(handle, mark) == 1) firstByte = mark[0];
    (void)DosClose(handle);
  }
  ErrorFlag = 0;
  if (firstByte == expected) return;
  ShowWrongFileTypeDialog(name);
}

void CheckFileSize(int32_t expected, const std::string& name) {
  // A file that ends before its header or before the data its length announces does
  // not hold what it says: it fails like a wrong length.
  const ImageHeaderInfo info = ReadImageHeader(name);
  ErrorFlag = 0;
  if (info.HoldsAnnouncedData() && info.length == expected) return;
  ShowWrongFileSizeDialog(name);
}

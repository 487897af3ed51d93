// Memory-image files on the DOS file services, and drawing the image blocks they hold.
#include "files/memory_image.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "platform/dos/dos_files.h"
#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"
#include "storage/pages.h"
#include "ui/disk_checks.h"
#include "ui/popup.h"

namespace {

constexpr int kMaxLength = 65535;
constexpr int kSlotsPerPage = 48;

// The words as the file holds them: little-endian, whatever the host's byte order.
std::vector<uint8_t> WordsToBytes(const std::vector<uint16_t>& words, int32_t byteCount) {
  std::vector<uint8_t> bytes(static_cast<size_t>(byteCount));
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint16_t word = words[i / 2];
    bytes[i] = static_cast<uint8_t>(i % 2 == 0 ? word & 0xFF : word >> 8);
  }
  return bytes;
}

void CopyBytesToWords(std::span<const uint8_t> bytes, std::span<uint16_t> words) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint16_t& word = words[i / 2];
    if (i % 2 == 0) word = static_cast<uint16_t>((word & 0xFF00) | bytes[i]);
    else word = static_cast<uint16_t>((word & 0x00FF) | (bytes[i] << 8));
  }
}

[[nodiscard]] bool WriteContainer(const std::string& name, const std::vector<uint16_t>& data,
                                  int32_t byteCount) {
  if (byteCount < 0 || byteCount > kMaxLength) return false;
  if (static_cast<size_t>(byteCount) > data.size() * 2) return false;
  const int handle = DosCreate(name);
  if (handle < 0) return false;
  const auto header = MakeMemoryImageHeader(static_cast<uint16_t>(byteCount));
  const std::vector<uint8_t> bytes = WordsToBytes(data, byteCount);
  const bool written = DosWrite(handle, header) && DosWrite(handle, bytes);
  // Closing commits the new file; after a failed write the close throws it away.
  const bool committed = DosClose(handle);
  return written && committed;
}

// The container's data, or false when the file cannot be read, any of its data is
// missing, or it announces more than `capacityBytes`.
[[nodiscard]] bool ReadContainer(const std::string& name, size_t capacityBytes,
                                 std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> file;
  if (!ReadFileBytes(name, kMaxImageFileBytes, file)) return false;
  const ImageHeaderInfo info = ParseImageHeader(file);
  if (!info.HoldsAnnouncedData() || static_cast<size_t>(info.length) > capacityBytes) return false;
  bytes.assign(info.data.begin(), info.data.end());
  return true;
}

void ClearSlotArea(int x, int y) { ScreenFillRect(x, y, x + 48, y + 32, 0); }

}  // namespace

bool PutSetBlock(std::span<const uint16_t> set, int arraySize, int frame, int x, int y) {
  const long start = static_cast<long>(frame - 1) * arraySize;
  if (frame < 1 || arraySize < 0 || start >= static_cast<long>(set.size())) return false;
  // A frame is drawn from its own words only: a block that claims more fails.
  const size_t words = std::min(static_cast<size_t>(arraySize), set.size() - static_cast<size_t>(start));
  return ScreenPutBlock(x, y, set.subspan(static_cast<size_t>(start), words), PutAction::Copy);
}

void FileNameErrorHandler() { ShowBadFileNameDialog(); }

void TransferErrorHandler() {
  ShowMouse();  // the failed drawing routine had hidden the pointer
  // The dialog stands at the pop-up's usual text place.
  PopupCol = 26;
  PopupRow = 13;
  ShowErrorDialog({{4, " Bload Transfer Corrupt"},
                   {6, " The data loaded from disk has"},
                   {7, "been corrupted during loading."},
                   {8, " Please try loading the file  "},
                   {9, " again. Repeated failures may "},
                   {10, " indicate a dammaged file or  "},
                   {11, " hardware problems.           "}});
}

void SaveArrayToFile(const std::string& name, const std::vector<uint16_t>& data, int32_t byteCount) {
  if (!WriteContainer(name, data, byteCount)) FileNameErrorHandler();
}

void SaveArraysToFiles(std::span<const ArrayFile> files) {
  std::vector<std::vector<uint8_t>> contents;
  for (const ArrayFile& file : files) {
    if (file.byteCount < 0 || file.byteCount > kMaxLength ||
        static_cast<size_t>(file.byteCount) > file.data.size() * 2) {
      return FileNameErrorHandler();
    }
    const auto header = MakeMemoryImageHeader(static_cast<uint16_t>(file.byteCount));
    std::vector<uint8_t> bytes(header.begin(), header.end());
    const std::vector<uint8_t> data = WordsToBytes(file.data, file.byteCount);
    bytes.insert(bytes.end(), data.begin(), data.end());
    contents.push_back(std::move(bytes));
  }
  std::vector<DosFileBytes> writes;
  for (size_t i = 0; i < files.size(); ++i) writes.push_back({files[i].name, contents[i]});
  if (DosWriteFiles(writes) != writes.size()) FileNameErrorHandler();
}

int32_t LoadArrayFromFile(const std::string& name, std::vector<uint16_t>& data) {
  std::vector<uint8_t> bytes;
  if (!ReadContainer(name, data.size() * 2, bytes)) {
    FileNameErrorHandler();
    return 0;
  }
  CopyBytesToWords(bytes, data);
  return static_cast<int32_t>(bytes.size());
}

std::vector<uint16_t> BytesToWords(std::span<const uint8_t> bytes) {
  std::vector<uint16_t> words(bytes.size() / 2);
  for (size_t i = 0; i < words.size(); ++i) {
    words[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return words;
}

bool PutLoadedFrame(std::span<const uint16_t> block) {
  return ScreenPutBlock(kActiveFrameX, kActiveFrameY, block, PutAction::Xor);
}

void ShowLoadedFrame(std::span<const uint16_t> block) {
  ErrorFlag = 0;
  if (!PutLoadedFrame(block)) TransferErrorHandler();
}

void ShowSetFrame(std::span<const uint16_t> set, int arraySize, int frame, int x, int y) {
  ErrorFlag = 0;
  HideMouse();
  ClearSlotArea(x, y);
  if (!PutSetBlock(set, arraySize, frame, x, y)) TransferErrorHandler();
  ShowMouse();
}

void PlaceSetFrames(std::span<const uint16_t> set, int arraySize, int frameCount, int& slot) {
  ErrorFlag = 0;
  HideMouse();
  for (int i = 1; i <= frameCount; ++i) {
    // A slot off the grid has no place to draw in: it fails like a block that does not fit.
    if (slot < 1 || slot > kSlotsPerPage) {
      TransferErrorHandler();
      break;
    }
    const FramePoint at = FrameSlots[static_cast<size_t>(slot)];
    ClearSlotArea(at.x, at.y);
    if (!PutSetBlock(set, arraySize, i, at.x, at.y)) TransferErrorHandler();
    if (ErrorFlag == 1) break;
    ++slot;
    if (slot > kSlotsPerPage && i < frameCount) {
      slot = 1;
      NextPage();
    }
  }
  ShowMouse();
}

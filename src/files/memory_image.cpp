// Memory-image files on the DOS file services, and drawing the image blocks they hold.
#include "files/memory_image.h"

#include <algorithm>
#include <optional>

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


[[nodiscard]] bool WriteContainer(const std::string& name, const std::vector<uint16_t>& data,
                                  int32_t byteCount) {
  const std::optional<std::vector<uint8_t>> bytes = MemoryImageBytes(data, byteCount);
  if (!bytes) return false;
  const int handle = DosCreate(name);
  if (handle < 0) return false;
  const bool written = DosWrite(handle, *bytes);
  // Closing commits the new file; after a failed write the close throws it away.
  const bool committed = DosClose(handle);
  return written && committed;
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

void SaveFilesTogether(std::span<const DosFileBytes> files) {
  if (DosWriteFiles(files) != files.size()) FileNameErrorHandler();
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

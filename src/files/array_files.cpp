// Arrays saved as memory-image files with the save's dialog, and a loaded frame drawn.
#include "files/array_files.h"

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

}  // namespace

void FileNameErrorHandler() { ShowBadFileNameDialog(); }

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
  if (!PutLoadedFrame(block)) ShowTransferCorruptDialog();
}


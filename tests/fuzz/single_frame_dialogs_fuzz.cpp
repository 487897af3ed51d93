// Feeds arbitrary bytes to the single-frame load: the bytes become a file on drive C
// (a temporary folder), and the checks, the load and the drawing run on the headless
// screen. Every failure must end in exactly one dialog; nothing may read or write
// outside its buffers.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/startup.h"
#include "core/state.h"
#include "files/load_frame.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/mouse_driver.h"
#include "platform/dos/dos_drives.h"
#include "platform/ega/screen.h"
#include "platform/ega/text.h"
#include "ui/popup.h"

namespace {

std::string& DiskFolder() {
  static std::string folder;
  return folder;
}

void RemoveDisk() {
  std::error_code ignored;
  std::filesystem::remove_all(DiskFolder(), ignored);
}

void WriteHostFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) __builtin_trap();
  if (size > 0 && std::fwrite(data, 1, size, out) != size) __builtin_trap();
  std::fclose(out);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "pixmora-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) __builtin_trap();
  DiskFolder() = pattern;
  std::atexit(RemoveDisk);
  DosResetDrives();
  DosMountDrive('C', pattern);
  ScreenReset();
  TextSetRows(43);
  MouseDriverSetInstalled(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteHostFile(DiskFolder() + "/FRAME.PIX", data, size);
  ResetEditor();
  KeyboardReset();
  ScreenClear();
  MousePresent = static_cast<int16_t>(MouseDriverReset());
  // A click on the " Press [Space] to continue." prompt: it ends the dialog of a failure.
  MouseDriverRecordPress(0, 300, 250);

  LoadFrameFile("C:\\FRAME.PIX");

  const bool dialogShown = MouseDriverButtonPress(0).count == 0;
  if (dialogShown != (ErrorFlag == 1)) __builtin_trap();
  if (PopupSave.size() != 2) __builtin_trap();  // every dialog closed its pop-up
  if (ErrorFlag == 0 && (FrameWidth != 48 || FrameHeight != 32)) __builtin_trap();
  return 0;
}

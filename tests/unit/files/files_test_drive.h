// A temporary directory mounted as drive C, a fresh screen and editor state, and a
// mouse whose next click dismisses a dialog: the frame-file tests run the real code.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/state.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/mouse_driver.h"
#include "platform/dos/dos_drives.h"
#include "platform/ega/screen.h"
#include "platform/ega/text.h"

using Bytes = std::vector<uint8_t>;

class FilesTestDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "pixmora-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = std::filesystem::canonical(pattern);
    DosResetDrives();
    DosMountDrive('C', root_.string());
    ScreenReset();
    TextSetRows(43);
    ResetEditor();
    KeyboardReset();
    MouseDriverSetInstalled(true);
    MousePresent = static_cast<int16_t>(MouseDriverReset());
  }

  void TearDown() override {
    DosResetDrives();
    MousePresent = 0;
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }


 public:
  // A click on the " Press [Space] to continue." prompt, waiting for the next dialog.
  static void ClickAwayNextDialog() { MouseDriverRecordPress(0, 300, 250); }
  // True when a dialog took the click, i.e. a dialog was shown since ClickAwayNextDialog.
  static bool DialogWasShown() { return MouseDriverButtonPress(0).count == 0; }

  std::filesystem::path Host(const std::string& relative) const { return root_ / relative; }

  void WriteHost(const std::string& relative, const Bytes& bytes) const {
    std::filesystem::create_directories(Host(relative).parent_path());
    std::ofstream out(Host(relative), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  Bytes ReadHost(const std::string& relative) const {
    std::ifstream in(Host(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::vector<std::string> HostEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path root_;
};

// A memory-image file: the header with the given address words and length, then data.
inline Bytes MemoryImage(const Bytes& data, uint16_t segment = 0, uint16_t offset = 0) {
  const auto length = static_cast<uint16_t>(data.size());
  Bytes file{0xFD,
             static_cast<uint8_t>(segment & 0xFF), static_cast<uint8_t>(segment >> 8),
             static_cast<uint8_t>(offset & 0xFF), static_cast<uint8_t>(offset >> 8),
             static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8)};
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

// An image block of w x h pixels whose planes are filled with `fill`.
inline Bytes BlockData(int w, int h, size_t dataBytes, uint8_t fill = 0) {
  Bytes data{static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>(w >> 8),
             static_cast<uint8_t>(h & 0xFF), static_cast<uint8_t>(h >> 8)};
  data.resize(dataBytes, fill);
  return data;
}

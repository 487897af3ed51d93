// A temporary directory mounted as drive D (and made current) for the DOS tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos/dos_drives.h"
#include "platform/dos/dos_search.h"

// Gives each test its own fresh host directory and puts the global DOS drive table back
// afterwards. Tests plant and inspect files through the host helpers, then compare that with what
// the DOS calls report for the same directory. The drive table and the search in progress are
// process-wide, so tests on this fixture cannot overlap in one process.
class DosTestDrive : public ::testing::Test {
 protected:
  // Drives count from 0 for A, so D is 3.
  static constexpr int kDriveD = 3;

  void SetUp() override {
    // mkdtemp overwrites the X's in place, so pattern then holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "pixmora-dos-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = std::filesystem::canonical(pattern);
    DosResetDrives();
    DosMountDrive('D', root_.string());
    DosSelectDrive(kDriveD);
    ASSERT_EQ(DosCurrentDrive(), kDriveD);
  }

  void TearDown() override {
    DosResetDrives();
    std::error_code ignored;
    // A test may have taken away the owner's rights on the root, which would stop remove_all from
    // emptying it.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root_, ignored);
  }

  std::filesystem::path Host(const std::string& relative) const { return root_ / relative; }

  void MakeFile(const std::string& relative, const std::string& content = "x") const {
    std::filesystem::create_directories(Host(relative).parent_path());
    std::ofstream(Host(relative), std::ios::binary) << content;
  }

  // A missing file reads as "", just like an empty one.
  std::string ReadHost(const std::string& relative) const {
    std::ifstream in(Host(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Every name in a host directory, hidden ones included.
  std::vector<std::string> HostEntries(const std::string& relative = "") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Host(relative))) {
      names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no fixed order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Every name the DOS search returns for a file name mask.
  static std::vector<std::string> FindAll(const std::string& mask) {
    std::vector<std::string> names;
    std::string name;
    for (bool found = DosFindFirst(mask, name); found; found = DosFindNext(name)) names.push_back(name);
    return names;
  }

  std::filesystem::path root_;
};

// The palette menu's file dialogs: the file a save writes and a failed save that
// leaves the older file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <array>
#include <string>
#include <vector>

#include "files/file_dialogs.h"
#include "palette/palette.h"
#include "palette/palette_files.h"
#include "palette/pattern_files.h"
#include "ui/popup.h"
#include "unit/files/files_test_drive.h"

namespace {

using PaletteFiles = FilesTestDrive;

void Type(const std::string& text) {
  for (char c : text) KeyboardPush(std::string(1, c));
}

TEST_F(PaletteFiles, DefaultPaletteFileHoldsItsSixteenWords) {
  ApplyDefaultPalette();
  OpenPopup();  // the palette menu's pop-up, which the save takes over
  Type("Y");    // the path shown
  Type("dflt");
  KeyboardPush(kKeyEnter);
  Type("Y");    // "Save as:"
  SavePalette();
  EXPECT_EQ(ErrorFlag, 0);
  const Bytes expected{0xFD, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00,
                       0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x14, 0x00, 0x07, 0x00, 0x38, 0x00, 0x39,
                       0x00, 0x3A, 0x00, 0x3B, 0x00, 0x3C, 0x00, 0x3D, 0x00, 0x3E, 0x00, 0x3F, 0x00};
  // The name as typed, the extension in upper case.
  EXPECT_EQ(ReadHost("dflt.PAL"), expected);
  EXPECT_EQ(PopupSave.size(), 2u);
}

// Blanks typed before or after a name stay in the field but are no part of the file's
// name: the file list could never be typed back otherwise.
TEST_F(PaletteFiles, BlanksAroundATypedNameAreNotSaved) {
  ApplyDefaultPalette();
  OpenPopup();
  Type("Y");
  Type("  dflt ");
  KeyboardPush(kKeyEnter);
  Type("Y");
  SavePalette();
  EXPECT_EQ(ErrorFlag, 0);
  EXPECT_EQ(HostEntries(), std::vector<std::string>{"dflt.PAL"});
}

// A save that cannot be written completely (here a file-size limit smaller than the
// file) shows " Bad File Name Error." and leaves the older file as it was, with no
// part-file beside it.
TEST_F(PaletteFiles, FailedSaveKeepsTheOlderFile) {
  const Bytes older = MemoryImage(Bytes(32, 9));
  WriteHost("OLD.PAL", older);
  ApplyDefaultPalette();
  const std::vector<uint16_t> words(CurrentPalette.begin(), CurrentPalette.end());

  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 20;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  ClickAwayNextDialog();
  SaveArrayWithChecks("C:\\OLD.PAL", words, kPaletteFileDataBytes);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  ASSERT_EQ(sigaction(SIGXFSZ, &previous, nullptr), 0);

  EXPECT_EQ(ErrorFlag, 1);
  EXPECT_TRUE(DialogWasShown());
  EXPECT_EQ(ReadHost("OLD.PAL"), older);
  EXPECT_EQ(HostEntries(), std::vector<std::string>{"OLD.PAL"});
}

}  // namespace

// The single-frame load path after the picker: the checks, the load, and the image
// block drawn as the new active frame, or refused when it cannot be drawn whole.
#include <gtest/gtest.h>

#include "files/file_dialogs.h"
#include "files/load_frame.h"
#include "platform/headless/headless.h"
#include "ui/disk_checks.h"
#include "unit/files/files_test_drive.h"
#include "unit/without_root.h"

namespace {

using LoadFrame = FilesTestDrive;

// Pixels of row y from x1 to x2 that are not colour 0.
int LitPixels(int y, int x1, int x2) {
  int lit = 0;
  for (int x = x1; x <= x2; ++x) lit += ScreenGetPixel(x, y) != 0;
  return lit;
}

TEST_F(LoadFrame, SmallFrameBecomesTheTopLeftOfA48x32ActiveFrame) {
  // 16 x 16, every pixel colour 15: all four planes full.
  WriteHost("SMALL.PIX", MemoryImage(BlockData(16, 16, 4 + 4 * 2 * 16, 0xFF)));
  FrameWidth = 8;
  FrameHeight = 8;
  ScreenFillRect(303, 159, 350, 190, 3);  // the old active frame
  LoadFrameFile("C:\\SMALL.PIX");
  EXPECT_EQ(ErrorFlag, 0);
  EXPECT_EQ(FrameWidth, 48);
  EXPECT_EQ(FrameHeight, 32);
  EXPECT_EQ(ScreenGetPixel(303, 159), 15);
  EXPECT_EQ(ScreenGetPixel(318, 174), 15);
  EXPECT_EQ(ScreenGetPixel(319, 159), 0);
  EXPECT_EQ(ScreenGetPixel(303, 175), 0);
  // The edit window shows it magnified.
  EXPECT_EQ(ScreenGetPixel(6 * 16, 6 * 16), 15);
}

// Blocks that pass the size check but cannot be drawn from the data loaded end in the
// transfer dialog with nothing drawn: 400 x 1 would reach x = 702; 64 x 32 asks for 514
// words where 386 were loaded; 48 x 32 with only half its rows in the file.
TEST_F(LoadFrame, BlocksThatCannotBeDrawnWholeDrawNothing) {
  const struct {
    const char* what;
    Bytes data;
  } cases[] = {
      {"400 x 1", BlockData(400, 1, 204, 0xFF)},
      {"64 x 32", BlockData(64, 32, 772, 0xFF)},
      {"48 x 32 half there", BlockData(48, 32, 388, 0xFF)},
      {"0 x 0", BlockData(0, 0, 4, 0xFF)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteHost("BAD.PIX", MemoryImage(c.data));
    ClickAwayNextDialog();
    LoadFrameFile("C:\\BAD.PIX");
    EXPECT_EQ(ErrorFlag, 1);
    EXPECT_TRUE(DialogWasShown());
    EXPECT_EQ(LitPixels(159, 303, 639), 0);
    EXPECT_EQ(FrameWidth, 48);
  }
}

TEST_F(LoadFrame, FailedChecksEndTheLoadBeforeAnythingIsDrawn) {
  WriteHost("WRONG.PIX", {0x00, 0, 0, 0, 0, 8, 0, 1, 0, 1, 0, 0x80, 0x80, 0x80, 0x80});
  WriteHost("BIG.PIX", MemoryImage(Bytes(773, 0xFF)));
  FrameWidth = 8;
  for (const char* name : {"C:\\MISSING.PIX", "C:\\WRONG.PIX", "C:\\BIG.PIX"}) {
    SCOPED_TRACE(name);
    ClickAwayNextDialog();
    LoadFrameFile(name);
    EXPECT_EQ(ErrorFlag, 1);
    EXPECT_TRUE(DialogWasShown());
    EXPECT_EQ(FrameWidth, 8);
    EXPECT_EQ(LitPixels(159, 303, 639), 0);
  }
}

// A file that exists but may not be read ends in the dialog of a failed read, not in
// the wrong-type dialog. The load runs in a child that is not the super-user, whom
// permissions do not bind; at the dialog's key read it dumps the screen, and so do two
// children that show the bad-name and the wrong-type dialog themselves.
TEST_F(LoadFrame, FileWithoutReadPermissionEndsInTheBadNameDialog) {
  using std::filesystem::perms;
  WriteHost("LOCKED.PIX", MemoryImage(BlockData(1, 1, 8, 0)));
  std::filesystem::permissions(Host("LOCKED.PIX"), perms::none);
  std::filesystem::permissions(root_, perms::owner_all | perms::group_read | perms::group_exec |
                                          perms::others_read | perms::others_exec);
  std::filesystem::create_directory(Host("out"));
  std::filesystem::permissions(Host("out"), perms::all);
  const auto dialogOf = [&](const std::string& dump, const std::function<void()>& command) {
    return RunWithoutRoot([&] {
      HeadlessStart(ParseScript("dump " + Host("out/" + dump).string() + "\nkey Space\n").lines, {});
      command();
    });
  };
  ASSERT_EQ(dialogOf("load", [] { LoadFrameFile("C:\\LOCKED.PIX"); }), 0);
  ASSERT_EQ(dialogOf("bad_name", [] { ShowBadFileNameDialog(); }), 0);
  ASSERT_EQ(dialogOf("wrong_type", [] { ShowWrongFileTypeDialog("C:\\LOCKED.PIX"); }), 0);
  const Bytes load = ReadHost("out/load");
  ASSERT_EQ(load.size(), 640u * 350u + 16u);
  EXPECT_TRUE(load == ReadHost("out/bad_name"));
  EXPECT_FALSE(load == ReadHost("out/wrong_type"));
}

TEST(FileDialogs, TypedPathGetsItsBackslashOnlyWhenLongerThanOneCharacter) {
  EXPECT_EQ(WithTrailingBackslash("C:\\FRAMES"), "C:\\FRAMES\\");
  EXPECT_EQ(WithTrailingBackslash("C:\\FRAMES\\"), "C:\\FRAMES\\");
  EXPECT_EQ(WithTrailingBackslash("C:"), "C:\\");
  EXPECT_EQ(WithTrailingBackslash("A"), "A");
  EXPECT_EQ(WithTrailingBackslash(""), "");
  CurrentPath.clear();
  EXPECT_EQ(ShownPath(), "(default)");
  CurrentPath = "A";
  EXPECT_EQ(ShownPath(), "A");
  CurrentPath.clear();
}

}  // namespace

// Saving and loading single frames through the menus: the round trip, the free-space
// and drive checks of a save, and the dialogs that end a load of a bad file.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/files_script.h"

namespace {

using namespace files_script;

// Three dots in colours 8, 8 and 9 at frame pixels (1,1), (2,2) and (3,1).
const std::string kDraw = "click 3 3\nclick 9 9\nkey >\nclick 15 3\n";

TEST(SaveLoadFrame, SavedFrameLoadsBackPixelForPixel) {
  const auto disk = FreshDisk("files_round_trip");
  const std::string script = kStart + kDraw + SaveAs("FRAME.PIX") +
                             "key E\nkey Y\n" +  // wipe the active frame
                             kOpenPicker + "type FRAME.PIX\nkey Enter\nkey Y\nidle 3\n";
  const ReplayResult run = RunReplay("files_round_trip", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;

  const Bytes file = ReadFile(disk / "FRAME.PIX");
  ASSERT_EQ(file.size(), 779u);
  EXPECT_EQ(file[0], 0xFD);
  for (int y = 1; y <= 32; ++y) {
    for (int x = 1; x <= 48; ++x) {
      const int expected = (x == 1 && y == 1) || (x == 2 && y == 2) ? 8 : (x == 3 && y == 1) ? 9 : 0;
      ASSERT_EQ(run.PreviewPixel(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(run.Pixel(6 * 3 - 1, 2), 9);  // the edit window is rebuilt from the preview
  EXPECT_EQ(run.TextAt(16, 39, 20), "Frame Size = 48 x 32");
}

// The file needs 779 bytes; a disk with exactly that much free refuses it.
TEST(SaveLoadFrame, SaveNeedsMoreFreeBytesThanTheFileTakes) {
  const struct {
    const char* free;
    bool saved;
  } cases[] = {{"C=779", false}, {"C=780", true}};
  for (const auto& c : cases) {
    const std::string name = std::string("files_free_") + c.free;
    const auto disk = FreshDisk(name);
    std::vector<std::string> args = DriveArgs(disk);
    args.insert(args.end(), {"--free", c.free});
    const ReplayResult run = RunReplay(name, kStart + SaveAs("FRAME.PIX"), args);
    ASSERT_TRUE(run.ScriptEnded()) << run.output;
    EXPECT_EQ(std::filesystem::exists(disk / "FRAME.PIX"), c.saved) << c.free;
    if (!c.saved) {
      EXPECT_EQ(PopupText(run, 4, 30), " Insufficient Space on Drive C");
      EXPECT_EQ(PopupText(run, 6, 27), " The save has been aborted.");
    }
  }
}

// A path with a drive letter is checked (a lower-case letter is made upper case); a
// letter that names no drive and a directory that does not exist refuse the save.
TEST(SaveLoadFrame, SavePathsAreCheckedBeforeAnythingIsWritten) {
  const struct {
    const char* name;
    const char* path;
    int k;
    const char* message;
  } cases[] = {
      {"files_save_drive_q", "Q:\\", 4, "Drive Specified Doesn't Exist."},
      {"files_save_no_dir", "C:\\NODIR", 4, " Bad File Name Error."},
      {"files_save_lower_c", "c:\\SUB", 0, nullptr},
  };
  for (const auto& c : cases) {
    const auto disk = FreshDisk(c.name);
    std::filesystem::create_directories(disk / "SUB");
    const std::string script = kStart + "key S\nkey 1\nkey N\ntype " + c.path +
                               "\nkey Enter\nkey Y\ntype F.PIX\nkey Enter\nkey Y\nidle 3\n";
    const ReplayResult run = RunReplay(c.name, script, DriveArgs(disk));
    ASSERT_TRUE(run.ScriptEnded()) << run.output;
    if (c.message == nullptr) {
      EXPECT_EQ(ReadFile(disk / "SUB" / "F.PIX").size(), 779u);
      EXPECT_EQ(run.TextAt(1, 39, 9), "Dot Mode:");
      continue;
    }
    EXPECT_EQ(PopupText(run, c.k, static_cast<int>(std::string(c.message).size())), c.message) << c.name;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(disk)) {
      left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"SUB"}) << c.name;
  }
}

// Each bad file ends the load in its own dialog; afterwards the active frame is empty
// and nothing was drawn beyond the preview box.
TEST(SaveLoadFrame, BadFilesEndTheLoadInTheirDialog) {
  const struct {
    const char* name;
    const char* file;
    Bytes bytes;
    int k;
    const char* message;
  } cases[] = {
      {"files_load_missing", "NOPE.PIX", {}, 4, " File Not Found Error."},
      {"files_load_type", "TYPE.PIX", {0x00, 0, 0, 0, 0, 8, 0, 1, 0, 1, 0, 0, 0, 0, 0}, 4,
       " Wrong File Type Error."},
      {"files_load_773", "BIG.PIX", MemoryImage(Bytes(773, 0)), 17, " 773"},
      {"files_load_6_bytes", "SIX.PIX", {0xFD, 0, 0, 0, 0, 8}, 4, " Wrong File Size Error."},
      {"files_load_400x1", "WIDE.PIX", MemoryImage(BlockData(400, 1, 204, 0xFF)), 4,
       " Bload Transfer Corrupt"},
      {"files_load_64x32", "TALL.PIX", MemoryImage(BlockData(64, 32, 772, 0xFF)), 4,
       " Bload Transfer Corrupt"},
  };
  const ReplayResult untouched = RunReplay("files_load_untouched", kStart + "idle 3\n");
  for (const auto& c : cases) {
    const auto disk = FreshDisk(c.name);
    WriteFile(disk / "OTHER.PIX", MemoryImage(BlockData(1, 1, 8, 0)));
    if (!c.bytes.empty()) WriteFile(disk / c.file, c.bytes);
    const std::string script = kStart + kDraw + kOpenPicker + "type " + c.file +
                               "\nkey Enter\nkey Y\nidle 30\ndump dialog.dump\nkey Space\nidle 3\n";
    const ReplayResult run = RunReplay(c.name, script, DriveArgs(disk));
    ASSERT_TRUE(run.ScriptEnded()) << run.output;
    const std::string message = c.message;
    EXPECT_EQ(PopupText(LoadDump(run, "dialog.dump"), c.k, static_cast<int>(message.size())), message)
        << c.name;
    EXPECT_EQ(CountDifferences(run, untouched, 301, 157, 639, 193), 0) << c.name;
    EXPECT_EQ(run.Pixel(3, 3), 0) << c.name;
  }
}

}  // namespace

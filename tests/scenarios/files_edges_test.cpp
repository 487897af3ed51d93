// Saves and loads at the edges of the file system: a file-size limit, names that could
// never be listed again, names the picker cannot give back, links, and files that
// cannot be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "scenarios/files_script.h"
#include "unit/without_root.h"

namespace {

using namespace files_script;

// Three dots in colours 8, 8 and 9 at frame pixels (1,1), (2,2) and (3,1).
const std::string kDraw = "click 3 3\nclick 9 9\nkey >\nclick 15 3\n";

std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A save that meets the file-size limit fails like any failed write: the dialog, the
// old file as it was, no temporary file, and the editor goes on with its frame.
TEST(FilesEdges, SaveBeyondTheFileSizeLimitFailsWithADialog) {
  const auto disk = FreshDisk("files_edges_fsize");
  const Bytes old = MemoryImage(BlockData(1, 1, 8, 0));
  WriteFile(disk / "FRAME.PIX", old);
  const std::string script = kStart + kDraw + "key S\nkey 1\nkey Y\ntype FRAME.PIX\nkey Enter\nkey Y\n" +
                             "idle 30\ndump dialog.pipe\nkey Space\nidle 3\n";
  const ReplayResult run =
      RunReplayUnderFileSizeLimit("files_edges_fsize", script, DriveArgs(disk), 0, {"dialog"});
  ASSERT_TRUE(run.ScriptEnded()) << "exit " << run.exitCode << ": " << run.output;
  EXPECT_EQ(PopupText(LoadDump(run, "dialog.dump"), 4, 21), " Bad File Name Error.");
  EXPECT_EQ(ReadFile(disk / "FRAME.PIX"), old);
  EXPECT_EQ(Entries(disk), std::vector<std::string>{"FRAME.PIX"});
  EXPECT_EQ(run.PreviewPixel(1, 1), 8);
  EXPECT_EQ(run.PreviewPixel(3, 1), 9);
}

// A frame set is two files: a save that fails for either (the file-size limit, a
// disk without room for both) leaves both old files, so the old set still loads.
TEST(FilesEdges, FailedSetSaveKeepsBothOldFiles) {
  const std::string save = kStart + kDraw + "key p\nkey Enter\nkey S\nkey 2\nkey Space\nclick 13 214\n" +
                           "click 66 214\nkey Y\ntype OLD.PIC\nkey Enter\nkey Y\nidle 30\n";
  for (const char* run : {"files_edges_set_fsize", "files_edges_set_free"}) {
    const auto disk = FreshDisk(run);
    const Bytes oldSet(47, 0x11);
    const Bytes oldFrames(9, 0x22);
    WriteFile(disk / "OLD.SET", oldSet);
    WriteFile(disk / "OLD.PIC", oldFrames);
    // Room for the 47-byte SET file, not for the 1,551-byte frame file.
    std::vector<std::string> args = DriveArgs(disk);
    const bool limited = std::string(run) == "files_edges_set_fsize";
    if (!limited) args.insert(args.end(), {"--free", "C=300"});
    const ReplayResult result = limited ? RunReplayUnderFileSizeLimit(run, save + "dump dialog.pipe\n", args, 200, {"dialog"})
                                        : RunReplay(run, save + "dump dialog.dump\n", args);
    ASSERT_TRUE(result.ScriptEnded()) << run << ": " << result.output;
    EXPECT_NE(PopupText(LoadDump(result, "dialog.dump"), 4, 21), std::string(21, ' ')) << run;
    EXPECT_EQ(ReadFile(disk / "OLD.SET"), oldSet) << run;
    EXPECT_EQ(ReadFile(disk / "OLD.PIC"), oldFrames) << run;
    EXPECT_EQ(Entries(disk), (std::vector<std::string>{"OLD.PIC", "OLD.SET"})) << run;
  }
}

// A name that is hidden once the entry field has dropped what it cannot take (here
// the two non-ASCII letters), or no name at all, is refused before anything is written.
TEST(FilesEdges, NamesThatCouldNeverBeLoadedAreRefused) {
  const struct {
    const char* run;
    const char* typed;  // nullptr: Enter on the empty field
  } cases[] = {
      {"files_edges_dot", ".PM"},
      {"files_edges_accents", "\xc3\xa9\xc3\xa9.PM"},
      {"files_edges_empty", nullptr},
  };
  for (const auto& c : cases) {
    const auto disk = FreshDisk(c.run);
    const std::string name = c.typed != nullptr ? std::string("type ") + c.typed + "\n" : "";
    const std::string script = kStart + kDraw + "key S\nkey 1\nkey Y\n" + name +
                               "key Enter\nkey Y\nidle 30\ndump dialog.dump\nkey Space\nidle 3\n";
    const ReplayResult run = RunReplay(c.run, script, DriveArgs(disk));
    ASSERT_TRUE(run.ScriptEnded()) << c.run << ": " << run.output;
    EXPECT_EQ(PopupText(LoadDump(run, "dialog.dump"), 4, 21), " Bad File Name Error.") << c.run;
    EXPECT_TRUE(Entries(disk).empty()) << c.run;
  }
}

// The picker lists only names that can be typed back: not one holding "\", or with
// ":" as its second character (a drive), or characters the name field does not take.
TEST(FilesEdges, PickerListsOnlyNamesThatCanBeTyped) {
  const auto disk = FreshDisk("files_edges_unlistable");
  for (const char* name : {"A\\B.PIX", "C:D.PIX", "E!.PIX", "F\".PIX", "G\xc3\xa9.PIX", "OK.PIX"}) {
    WriteFile(disk / name, MemoryImage(BlockData(1, 1, 8, 0)));
  }
  const ReplayResult run = RunReplay("files_edges_unlistable", kStart + kOpenPicker + "dump listing.dump\nkey Esc\nidle 3\n",
                                     DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const ReplayResult listing = LoadDump(run, "listing.dump");
  EXPECT_EQ(listing.TextAt(1, 1, 16), "OK.PIX          ");
  EXPECT_EQ(listing.TextAt(1, 17, 16), std::string(16, ' '));
  EXPECT_EQ(listing.TextAt(2, 1, 16), std::string(16, ' '));
}

// Saving to a name that is a link writes the file it points to; the link stays.
TEST(FilesEdges, SaveThroughALinkWritesItsTarget) {
  const auto disk = FreshDisk("files_edges_link");
  const Bytes old = MemoryImage(BlockData(1, 1, 8, 0));
  WriteFile(disk / "ART" / "HERO.PIX", old);
  std::filesystem::create_symlink("ART/HERO.PIX", disk / "LINK.PIX");
  const ReplayResult run =
      RunReplay("files_edges_link", kStart + kDraw + SaveAs("LINK.PIX"), DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  ASSERT_TRUE(std::filesystem::is_symlink(disk / "LINK.PIX"));
  EXPECT_EQ(std::filesystem::read_symlink(disk / "LINK.PIX"), "ART/HERO.PIX");
  EXPECT_EQ(ReadFile(disk / "ART" / "HERO.PIX").size(), 779u);
  EXPECT_EQ(Entries(disk), (std::vector<std::string>{"ART", "LINK.PIX"}));
  EXPECT_EQ(Entries(disk / "ART"), std::vector<std::string>{"HERO.PIX"});
}

// A save onto a name that is no file (a FIFO, a device node), directly or through a
// link, and for either file of a set: the bad-name dialog, the node as it was, and
// nothing written beside it.
void ExpectNodesKept(NodeKind kind, const std::string& label) {
  const std::string setSave = "key p\nkey Enter\nkey S\nkey 2\nkey Space\nclick 13 214\nclick 66 214\nkey Y\n";
  const struct {
    const char* run;
    const char* node;    // the name on the disk that is the node (or the link to it)
    bool link;           // the node lies in ART/ and `node` links to it
    std::string save;    // the save, up to its name
    const char* typed;
  } cases[] = {
      {"frame", "NODE.PIX", false, "key S\nkey 1\nkey Y\n", "NODE.PIX"},
      {"frame_link", "NODE.PIX", true, "key S\nkey 1\nkey Y\n", "NODE.PIX"},
      {"set_frames", "RUN.PIC", false, setSave, "RUN.PIC"},
      {"set_frames_link", "RUN.PIC", true, setSave, "RUN.PIC"},
      {"set_file", "RUN.SET", false, setSave, "RUN.PIC"},
      {"set_file_link", "RUN.SET", true, setSave, "RUN.PIC"},
  };
  for (const auto& c : cases) {
    const std::string run = "files_edges_" + label + "_" + c.run;
    const auto disk = FreshDisk(run);
    const std::filesystem::path node = c.link ? disk / "ART" / "NODE" : disk / c.node;
    ASSERT_TRUE(MakeNode(node, kind)) << run;
    if (c.link) std::filesystem::create_symlink("ART/NODE", disk / c.node);
    const NodeIdentity before = IdentityOf(node);
    const std::vector<std::string> entries = Entries(disk);
    const std::string script = kStart + kDraw + c.save + "type " + c.typed +
                               "\nkey Enter\nkey Y\nidle 30\ndump dialog.dump\nkey Space\nidle 3\n";
    const ReplayResult result = RunReplay(run, script, DriveArgs(disk));
    ASSERT_TRUE(result.ScriptEnded()) << run << ": " << result.output;
    EXPECT_EQ(PopupText(LoadDump(result, "dialog.dump"), 4, 21), " Bad File Name Error.") << run;
    EXPECT_EQ(IdentityOf(node), before) << run;
    EXPECT_EQ(Entries(disk), entries) << run;
    if (c.link) {
      EXPECT_EQ(Entries(disk / "ART"), std::vector<std::string>{"NODE"}) << run;
    }
  }
}

TEST(FilesEdges, SaveOntoAFifoIsRefusedAndKeepsIt) { ExpectNodesKept(NodeKind::kFifo, "fifo"); }

// Only root can make a device node (as CI runs); others skip.
TEST(FilesEdges, SaveOntoADeviceIsRefusedAndKeepsIt) {
  const auto probe = FreshDisk("files_edges_device_probe");
  if (!MakeNode(probe / "NODE", NodeKind::kDevice)) GTEST_SKIP() << "mknod needs root";
  ExpectNodesKept(NodeKind::kDevice, "device");
}

// A file that exists but cannot be read ends in the error of a failed read, not in the
// wrong-type dialog. The process's own memory file opens but gives an error on the
// first read, whoever runs the test; a file without read permission does the same,
// run by a user that is not root (permissions do not bind root, as CI runs), who owns
// the run's folders.
TEST(FilesEdges, FileThatCannotBeReadIsABadFileName) {
  const auto check = [](const std::string& run, const std::vector<std::string>& args, const std::string& typed) {
    const std::string script = kStart + kOpenPicker + "type " + typed +
                               "\nkey Enter\nkey Y\nidle 30\ndump dialog.dump\nkey Space\nidle 3\n";
    const ReplayResult result = RunReplay(run, script, args);
    ASSERT_TRUE(result.ScriptEnded()) << run << ": " << result.output;
    EXPECT_EQ(PopupText(LoadDump(result, "dialog.dump"), 4, 21), " Bad File Name Error.") << run;
  };
  check("files_edges_read_error", {"--drive", "C=/proc/self"}, "MEM");

  const auto home = FreshDisk("files_edges_no_permission");
  const auto disk = home / "disk";
  WriteFile(disk / "LOCKED.PIX", MemoryImage(BlockData(1, 1, 8, 0)));
  std::filesystem::permissions(disk / "LOCKED.PIX", std::filesystem::perms::none);
  const UserIds user = ChildUser();
  for (const auto& path : {home, disk, disk / "LOCKED.PIX"}) {
    ASSERT_EQ(::chown(path.c_str(), user.uid, user.gid), 0) << path;
  }
  EXPECT_EQ(RunWithoutRoot([&] {
              check("files_edges_no_permission-disk/run", DriveArgs(disk), "LOCKED.PIX");
            }),
            0);
}

}  // namespace

// pixmora-convert as a user runs it, on files the editor saved through pixmora-replay:
// the round trips give the editor's bytes back, and failures end with one line on
// stderr and their exit status.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "scenarios/files_script.h"
#include "scenarios/sets_script.h"
#include "scenarios/storage_script.h"

namespace {

using namespace files_script;

struct ConvertRun {
  int status = -1;
  std::string out, err;
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string ReadText(const std::filesystem::path& path) {
  const Bytes bytes = ReadFile(path);
  return {bytes.begin(), bytes.end()};
}

// Runs pixmora-convert in `dir` with a time limit; `prefix` goes before it in a subshell
// of its own (for instance a ulimit), whose stderr reaches its file through a pipe.
ConvertRun RunConvert(const std::filesystem::path& dir, const std::vector<std::string>& args,
                      const std::string& prefix = "") {
  std::string program = std::string("timeout 20 ") + PIXMORA_CONVERT_PATH;
  for (const std::string& arg : args) {
    program += ' ';
    program += Quoted(arg);
  }
  const std::string command = "set -o pipefail; cd " + Quoted(dir.string()) + " && (" + prefix + " exec " + program +
                              " 3>&1 1>convert.out 2>&3) | cat >convert.err";
  std::string escaped;
  for (char c : command) escaped += c == '\'' ? std::string("'\\''") : std::string(1, c);
  const int raw = std::system(("bash -c '" + escaped + "'").c_str());
  ConvertRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadText(dir / "convert.out");
  run.err = ReadText(dir / "convert.err");
  return run;
}

// The attribute numbers of an indexed PNG's pixels, row by row.
std::vector<uint8_t> PngIndices(const std::filesystem::path& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<uint8_t> pixels;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return pixels;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  pixels.resize(PNG_IMAGE_SIZE(image));
  std::vector<uint8_t> colormap(PNG_IMAGE_COLORMAP_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, colormap.data()) == 0) pixels.clear();
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return pixels;
}

// Dots in colours 8, 8 and 9, then 10 and 11, on the active frame.
const std::string kDraw = "click 3 3\nclick 9 9\nkey >\nclick 15 3\nkey >\nclick 123 81\nkey >\nclick 285 189\n";

TEST(ConvertFiles, EditorSavedFrameGoesToPngAndBackByteForByte) {
  const auto disk = FreshDisk("convert_frame_round_trip");
  const ReplayResult run = RunReplay("convert_frame_round_trip", kStart + kDraw + SaveAs("FRAME.PIX"), DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const Bytes saved = ReadFile(disk / "FRAME.PIX");
  ASSERT_EQ(saved.size(), 779u);

  ASSERT_EQ(RunConvert(disk, {"png", "frame.pix", "-o", "frame.png"}).status, 0);  // found without regard to case
  int w = 0, h = 0;
  const std::vector<uint8_t> pixels = PngIndices(disk / "frame.png", w, h);
  ASSERT_EQ(w, 48);
  ASSERT_EQ(h, 32);
  // The PNG's colours are those of the preview box, pixel for pixel.
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 48; ++x) {
      ASSERT_EQ(pixels[static_cast<size_t>(y * 48 + x)], run.PreviewPixel(x + 1, y + 1)) << x << "," << y;
    }
  }
  const ConvertRun back = RunConvert(disk, {"frame", "frame.png", "-o", "BACK.PIX"});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.err, "");
  EXPECT_EQ(ReadFile(disk / "BACK.PIX"), saved);
}

// A set the editor loaded and saved again (three frames of 48 x 32 with a palette of
// its own) goes to a sheet showing the slots' pixels, and the sheet comes back as the
// editor's two files, byte for byte; so does its mask's SET file.
TEST(ConvertFiles, EditorSavedSetGoesToASheetAndBackByteForByte) {
  const auto disk = FreshDisk("convert_set_round_trip");
  sets_script::WriteFixtureSet(disk, "WALK", 3, 48, 32);
  const std::string script = kStart + sets_script::OpenSet('2', "WALK.PIC") + sets_script::ClickSlot(1) +
                             "idle 3\nkey S\nkey 2\nkey Space\n" + sets_script::ClickSlot(1) +
                             sets_script::ClickSlot(3) + "key Y\ntype SAVED.PIC\nkey Enter\nkey Y\nidle 3\n";
  const ReplayResult run = RunReplay("convert_set_round_trip", script, DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  const Bytes frames = ReadFile(disk / "SAVED.PIC");
  ASSERT_EQ(frames.size(), 7u + 3 * 772);

  ASSERT_EQ(RunConvert(disk, {"png", "SAVED.PIC", "-o", "sheet.png"}).status, 0);
  int w = 0, h = 0;
  const std::vector<uint8_t> sheet = PngIndices(disk / "sheet.png", w, h);
  ASSERT_EQ(w, 3 * 48);
  ASSERT_EQ(h, 32);
  for (int slot = 1; slot <= 3; ++slot) {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 48; ++x) {
        ASSERT_EQ(sheet[static_cast<size_t>(y * w + (slot - 1) * 48 + x)], storage_script::SlotPixel(run, slot, x + 1, y + 1))
            << slot << ": " << x << "," << y;
      }
    }
  }
  const ConvertRun back = RunConvert(disk, {"set", "sheet.png", "--cell", "48x32", "-o", "BACK.PIC"});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(ReadFile(disk / "BACK.PIC"), frames);
  EXPECT_EQ(ReadFile(disk / "BACK.SET"), ReadFile(disk / "SAVED.SET"));

  ASSERT_EQ(RunConvert(disk, {"mask", "saved.pic", "-o", "MASK.PIC"}).status, 0);  // the SET found without regard to case
  EXPECT_EQ(ReadFile(disk / "MASK.SET"), ReadFile(disk / "SAVED.SET"));
}

// A write that fails (here past a file-size limit of 0 blocks) keeps the old file and
// leaves no part-file; each failure is one line on stderr with status 1 or 2.
TEST(ConvertFiles, FailuresAreOneLineAndKeepTheOldFile) {
  const auto disk = FreshDisk("convert_failures");
  const ReplayResult run = RunReplay("convert_failures", kStart + kDraw + SaveAs("FRAME.PIX"), DriveArgs(disk));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  ASSERT_EQ(RunConvert(disk, {"png", "FRAME.PIX", "-o", "frame.png"}).status, 0);
  WriteFile(disk / "OLD.PIX", {1, 2, 3});
  sets_script::WriteFixtureSet(disk, "SHEET", 2, 48, 32);
  ASSERT_EQ(RunConvert(disk, {"png", "SHEET.PIC", "-o", "sheet.png"}).status, 0);
  sets_script::WriteFixtureSet(disk, "OLDSET", 1, 16, 8);

  const ConvertRun limited = RunConvert(disk, {"frame", "frame.png", "-o", "OLD.PIX"}, "ulimit -f 0;");
  EXPECT_EQ(limited.status, 1);
  EXPECT_EQ(limited.err, "pixmora-convert: OLD.PIX: cannot be written\n");
  EXPECT_EQ(ReadFile(disk / "OLD.PIX"), (Bytes{1, 2, 3}));
  for (const auto& entry : std::filesystem::directory_iterator(disk)) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();  // no temporary file left
  }

  // A set whose SET file is written but whose frame file is not (a limit of one
  // 1024-byte block: room for the 47-byte SET file, not for 2,323 bytes of frames)
  // leaves the old files as they were: the old SET file back, or none where there was none.
  struct OldFiles {
    const char* frameFile;
    bool hadSet;
  };
  const Bytes oldSet = ReadFile(disk / "OLDSET.SET");
  for (const OldFiles old : {OldFiles{"OLDSET.PIC", true}, OldFiles{"FRAME.PIX", false}}) {
    const std::filesystem::path frameFile = disk / old.frameFile;
    const std::filesystem::path setFile = std::filesystem::path(frameFile).replace_extension(".SET");
    const Bytes before = ReadFile(frameFile);
    const ConvertRun cut = RunConvert(disk, {"set", "sheet.png", "--cell", "48x32", "-o", old.frameFile}, "ulimit -f 1;");
    EXPECT_EQ(cut.status, 1) << old.frameFile;
    EXPECT_EQ(cut.err, std::string("pixmora-convert: ") + old.frameFile + ": cannot be written\n");
    EXPECT_EQ(ReadFile(frameFile), before) << old.frameFile;
    if (old.hadSet) EXPECT_EQ(ReadFile(setFile), oldSet);
    else EXPECT_FALSE(std::filesystem::exists(setFile)) << setFile;
  }

  // A frame file name that is a folder: refused before anything is replaced.
  std::filesystem::create_directory(disk / "FOLDER.PIC");
  WriteFile(disk / "FOLDER.SET", oldSet);
  const ConvertRun folder = RunConvert(disk, {"set", "sheet.png", "--cell", "48x32", "-o", "FOLDER.PIC"});
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "pixmora-convert: FOLDER.PIC: not a regular file\n");
  EXPECT_EQ(ReadFile(disk / "FOLDER.SET"), oldSet);

  // Names of files for the editor that its file list could not show or its name field
  // could not take are refused by every subcommand that writes one, and nothing is
  // written; a picture or a GIMP palette keeps any name.
  const std::string tooLong = "more than 12 characters: the editor could not list or type it";
  const std::string skipped = "the editor's file list skips it: hidden, or a character the editor's name field does not take";
  const struct {
    std::vector<std::string> args;
    std::string name, reason;
  } refusals[] = {
      {{"set", "sheet.png", "--cell", "48x32", "-o"}, "WALKINGMAN.PIC", tooLong},
      {{"frame", "frame.png", "-o"}, "my_long_sprite.pic", tooLong},
      {{"set", "sheet.png", "--cell", "48x32", "-o"}, ".HIDDEN", skipped},
      {{"mask", "FRAME.PIX", "-o"}, "A!B.PIC", skipped},
      {{"palette", "SHEET.SET", "-o"}, "SHEETCOLOURS.PAL", tooLong},
  };
  for (const auto& refusal : refusals) {
    std::vector<std::string> args = refusal.args;
    args.push_back(refusal.name);
    const ConvertRun refused = RunConvert(disk, args);
    EXPECT_EQ(refused.status, 1) << refusal.name;
    EXPECT_EQ(refused.err, "pixmora-convert: " + refusal.name + ": bad file name (" + refusal.reason + ")\n");
    EXPECT_FALSE(std::filesystem::exists(disk / refusal.name)) << refusal.name;
    EXPECT_FALSE(std::filesystem::exists(disk / (refusal.name.substr(0, refusal.name.find('.')) + ".SET")));
  }
  EXPECT_EQ(RunConvert(disk, {"png", "SHEET.PIC", "-o", "my_long_sprite_sheet.png"}).status, 0);
  EXPECT_EQ(RunConvert(disk, {"palette", "SHEET.SET", "-o", "my_long_sprite_colours.gpl"}).status, 0);
  EXPECT_EQ(RunConvert(disk, {"frame", "frame.png", "-o", "WALKING.PIC"}).status, 0);
  // The editor saves names of up to 12 characters wherever the dot is, or without one.
  EXPECT_EQ(RunConvert(disk, {"frame", "frame.png", "-o", "WALKINGMAN"}).status, 0);
  EXPECT_EQ(RunConvert(disk, {"mask", "SHEET.PIC", "-o", "SHEETMASK.M"}).status, 0);
  EXPECT_EQ(RunConvert(disk, {"set", "sheet.png", "--cell", "48x32", "-o", "WALKINGMEN"}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(disk / "WALKINGMEN.SET"));

  // A listing that standard output cannot take (a full device) is a failure too.
  const int full = std::system(("cd " + Quoted(disk.string()) + " && timeout 20 " + PIXMORA_CONVERT_PATH +
                                " basic FRAME.PIX >/dev/full 2>full.err").c_str());
  EXPECT_EQ(WIFEXITED(full) ? WEXITSTATUS(full) : -1, 1);
  EXPECT_EQ(ReadText(disk / "full.err"), "pixmora-convert: standard output: cannot be written\n");

  const ConvertRun missing = RunConvert(disk, {"png", "NONE.PIX", "-o", "x.png"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "pixmora-convert: NONE.PIX: not found\n");
  const ConvertRun usage = RunConvert(disk, {"png", "FRAME.PIX"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(std::count(usage.err.begin(), usage.err.end(), '\n'), 1) << usage.err;
  const ConvertRun help = RunConvert(disk, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("basic FRAMEFILE"), std::string::npos);
}

// A name that is no file (a FIFO, a device node), directly or through a link: as an
// output (either file of a set too) it is refused and stays as it was, as an input it
// is named for what it is.
void ExpectConvertKeepsNodes(NodeKind kind, const std::string& label) {
  const auto disk = FreshDisk("convert_nodes_" + label);
  sets_script::WriteFixtureSet(disk, "SHEET", 2, 16, 8);
  WriteFile(disk / "ONE.PIX", sets_script::FixtureFrameFile(1, 16, 8));
  ASSERT_EQ(RunConvert(disk, {"png", "SHEET.PIC", "-o", "sheet.png"}).status, 0);
  ASSERT_EQ(RunConvert(disk, {"png", "ONE.PIX", "-o", "one.png"}).status, 0);
  const struct {
    const char* node;  // the name that is the node, or that links to it
    std::vector<std::string> args;
  } cases[] = {
      {"OUT.PNG", {"png", "ONE.PIX", "-o", "OUT.PNG"}},
      {"OUT.PIX", {"frame", "one.png", "-o", "OUT.PIX"}},
      {"RUN.PIC", {"set", "sheet.png", "--cell", "16x8", "-o", "RUN.PIC"}},
      {"RUN.SET", {"set", "sheet.png", "--cell", "16x8", "-o", "RUN.PIC"}},
      {"IN.PIX", {"png", "IN.PIX", "-o", "in.png"}},
  };
  for (const bool link : {false, true}) {
    for (const auto& c : cases) {
      const std::filesystem::path node = link ? disk / "ART" / c.node : disk / c.node;
      ASSERT_TRUE(MakeNode(node, kind)) << node;
      if (link) std::filesystem::create_symlink(std::string("ART/") + c.node, disk / c.node);
      const NodeIdentity before = IdentityOf(node);
      const ConvertRun run = RunConvert(disk, c.args);
      EXPECT_EQ(run.status, 1) << c.node << " link " << link;
      EXPECT_EQ(run.err, std::string("pixmora-convert: ") + c.node + ": not a regular file\n") << link;
      EXPECT_EQ(IdentityOf(node), before) << c.node << " link " << link;
      for (const auto& entry : std::filesystem::directory_iterator(disk)) {
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
        EXPECT_NE(entry.path().filename(), "RUN.PIC" == std::string(c.node) ? "RUN.SET" : "RUN.PIC");
      }
      std::filesystem::remove(disk / c.node);
      std::filesystem::remove(node);
    }
  }
  // A folder given as the input is named so too.
  std::filesystem::create_directory(disk / "DIR.PIX");
  EXPECT_EQ(RunConvert(disk, {"png", "DIR.PIX", "-o", "dir.png"}).err, "pixmora-convert: DIR.PIX: not a regular file\n");
}

TEST(ConvertFiles, FifoIsNeitherReadNorReplaced) { ExpectConvertKeepsNodes(NodeKind::kFifo, "fifo"); }

// Only root can make a device node (as CI runs); others skip.
TEST(ConvertFiles, DeviceIsNeitherReadNorReplaced) {
  const auto probe = FreshDisk("convert_nodes_probe");
  if (!MakeNode(probe / "NODE", NodeKind::kDevice)) GTEST_SKIP() << "mknod needs root";
  ExpectConvertKeepsNodes(NodeKind::kDevice, "device");
}

// 63 bytes of PNG whose text chunk declares 2,000,000,000 bytes: refused as damaged
// without taking the memory it declares (it took 2 GB). The peak memory of this test's
// children is checked loosely, for the sanitizer builds; bench/run.sh measures it.
TEST(ConvertFiles, AChunkDeclaringMoreThanTheFileHoldsIsRefusedAtOnce) {
  const auto disk = FreshDisk("convert_big_chunk");
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1,
               8, 0, 0, 0, 0, 0x3A, 0x7E, 0x9B, 0x55, 0x77, 0x35, 0x94, 0x00, 't', 'E', 'X', 't'};
  const std::string text = "Comment";
  png.insert(png.end(), text.begin(), text.end());
  png.resize(63, 'x');
  WriteFile(disk / "big.png", png);
  const ConvertRun run = RunConvert(disk, {"frame", "big.png", "-o", "OUT.PIX"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "pixmora-convert: big.png: damaged PNG file (a chunk is larger than 16 MB)\n");
  EXPECT_FALSE(std::filesystem::exists(disk / "OUT.PIX"));
  rusage usage{};
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 200 * 1024) << "kB at the peak";
}

}  // namespace

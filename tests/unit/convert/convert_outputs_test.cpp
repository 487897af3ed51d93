// No subcommand writes over what it reads, and the set writer owns its names: an output
// that is an input (by name in any case, as the input's SET file, through a link) or
// that would be its own SET file is refused before anything is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "convert/colour_match.h"
#include "convert/frame_files.h"
#include "formats/set_file.h"
#include "unit/convert/convert_run.h"
#include "unit/convert/png_fixture.h"
#include "unit/files/files_test_drive.h"

namespace {

class ConvertOutputs : public FilesTestDrive {
 protected:
  void SetUp() override {
    FilesTestDrive::SetUp();
    const std::array<uint32_t, 16> colours = PaletteColours(DefaultPalette());
    std::vector<uint8_t> samples;
    for (int i = 0; i < 16; ++i) {
      const uint32_t c = colours[static_cast<size_t>(i % 3)];
      samples.insert(samples.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
    }
    WriteHost("s16.png", MakePng(8, 2, {PNG_COLOR_TYPE_RGB, 8, false, {}}, samples));
    ASSERT_EQ(Convert({"frame", "s16.png", "-o", "BALL.PIC"}).status, 0);
    ASSERT_EQ(Convert({"set", "s16.png", "--cell", "4x2", "-o", "WALK.PIC"}).status, 0);
    ASSERT_EQ(Convert({"palette", "WALK.SET", "-o", "WALK.PAL"}).status, 0);
    ASSERT_EQ(::link(Host("BALL.PIC").c_str(), Host("HARD.PIC").c_str()), 0);
  }

  std::map<std::string, Bytes> Files() const {
    std::map<std::string, Bytes> files;
    for (const std::string& name : HostEntries()) files[name] = ReadHost(name);
    return files;
  }
};

TEST_F(ConvertOutputs, AnOutputThatIsAnInputIsRefusedAndNothingIsWritten) {
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"png", "BALL.PIC", "-o", "BALL.PIC"}, "BALL.PIC: cannot be written (it is the input)"},
      {{"gif", "BALL.PIC", "-o", "ball.PIC"}, "ball.PIC: cannot be written (it is the input)"},
      {{"png", "BALL.PIC", "-o", "HARD.PIC"}, "HARD.PIC: cannot be written (it is the input)"},
      {{"png", "WALK.PIC", "-o", "WALK.SET"}, "WALK.SET: cannot be written (it is the input's SET file)"},
      {{"png", "BALL.PIC", "-o", "BALL.SET"}, "BALL.SET: cannot be written (it is the input's SET file)"},
      {{"gif", "WALK.PIC", "--palette", "WALK.PAL", "-o", "walk.pal"}, "cannot be written (it is the palette given)"},
      {{"frame", "s16.png", "-o", "s16.png"}, "s16.png: cannot be written (it is the input)"},
      {{"set", "s16.png", "--cell", "4x2", "-o", "S16.PNG"}, "cannot be written (it is the input)"},
      {{"mask", "WALK.PIC", "-o", "walk.pic"}, "cannot be written (it is the input)"},
      {{"mask", "WALK.PIC", "-o", "WALK.X"}, "WALK.X: cannot be written (its SET file would be WALK.SET, the input's SET file)"},
      {{"palette", "WALK.PAL", "-o", "WALK.PAL"}, "WALK.PAL: cannot be written (it is the input)"},
      // The set writer's own rule, for every subcommand that writes a set.
      {{"set", "s16.png", "--cell", "4x2", "-o", "RUN.SET"}, "RUN.SET: cannot be written (it would be its own SET file)"},
      {{"mask", "WALK.PIC", "-o", "BALLM.SET"}, "BALLM.SET: cannot be written (it would be its own SET file)"},
  };
  const std::map<std::string, Bytes> before = Files();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " -o " + c.args.back());
    const ConvertRun run = Convert(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(Files() == before) << "a file was written";
  }
}

// The smaller refusals: a missing folder says so; a SET file's name that is a pipe or
// a folder is refused, not passed over for a single frame; an option given twice is a
// usage error.
TEST_F(ConvertOutputs, MissingFoldersOddSetNamesAndRepeatedOptionsAreRefused) {
  ASSERT_EQ(::mkfifo(Host("PIPE.SET").c_str(), 0600), 0);
  ASSERT_TRUE(std::filesystem::copy_file(Host("BALL.PIC"), Host("PIPE.PIC")));
  ASSERT_TRUE(std::filesystem::create_directory(Host("DIR.SET")));
  ASSERT_TRUE(std::filesystem::copy_file(Host("BALL.PIC"), Host("DIR.PIC")));
  const struct {
    std::vector<std::string> args;
    int status;
    const char* err;
  } cases[] = {
      {{"set", "s16.png", "--cell", "4x2", "-o", "NODIR\\OUT.PIC"}, 1, "NODIR\\OUT.SET: cannot be written (its folder does not exist)"},
      {{"frame", "s16.png", "-o", "NODIR\\OUT.PIC"}, 1, "NODIR\\OUT.PIC: cannot be written (its folder does not exist)"},
      {{"png", "PIPE.PIC", "-o", "p.png"}, 1, "PIPE.SET: not a regular file"},
      {{"mask", "DIR.PIC", "-o", "M.PIC"}, 1, "DIR.SET: not a regular file"},
      {{"png", "BALL.PIC", "-o", "a.png", "-o", "b.png"}, 2, "-o is given twice"},
      {{"gif", "BALL.PIC", "-o", "a.gif", "--monitor", "--monitor"}, 2, "--monitor is given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const ConvertRun run = Convert(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
  for (const char* name : {"p.png", "M.PIC", "a.png", "b.png", "a.gif"}) EXPECT_FALSE(std::filesystem::exists(Host(name))) << name;
}

// A mask of a single frame may take a SET-like name (it writes no SET file), and a
// mask set's SET file beside another name is written as the set writer names it.
TEST_F(ConvertOutputs, TheSetWriterNamesTheSetFileForEveryCaller) {
  ASSERT_EQ(Convert({"mask", "WALK.PIC", "-o", "walkm.pic"}).status, 0);
  EXPECT_FALSE(ReadHost("walkm.SET").empty());
  EXPECT_EQ(Convert({"png", "walkm.pic", "-o", "m.png"}).status, 0);
}

}  // namespace

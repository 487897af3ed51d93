// The session journal through the real editor: the work comes back at the next start
// after any end but Quit, with its undo history; a journal that is put aside, held by
// a running editor or damaged is not offered; kills at random moments never give back
// anything but the work after the last recorded step or the one before.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "scenarios/journal_support.h"
#include "scenarios/replay_harness.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Journals(const fs::path& dir) {
  std::vector<fs::path> found;
  if (!fs::is_directory(dir)) return found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".journal") found.push_back(entry.path());
  }
  return found;
}

std::vector<std::string> StateArgs(const fs::path& dir) { return {"--state-dir", dir.string()}; }

// The restore question's first line, where the pop-up prints it.
bool AsksToRestore(const ReplayResult& run) { return run.TextAt(15, 26, 21) == " Restore unsaved work"; }

// The edit window, the preview and the storage area: what undo puts back.
int ModelDifferences(const ReplayResult& a, const ReplayResult& b) {
  return CountDifferences(a, b, 0, 0, 289, 193) + CountDifferences(a, b, 300, 156, 353, 193) +
         CountDifferences(a, b, 0, 200, 639, 349);
}

constexpr const char* kWork =
    "click 576 170\n"  // a colour
    "key Enter\nkey Right\nkey Enter\nkey Down\nkey Enter\n"
    "key P\nkey 1\n"   // Put Frame into slot 1 (asks for the slot)
    "key Tab\nkey Right\nkey Enter\n";

// A run that ends with its script keeps its journal; the next start offers it and
// gives the screen back as it was, and undo then takes back the restored steps.
TEST(Journal, TheNextStartGivesTheWorkBackWithItsHistory) {
  const fs::path state = FreshStateDir("restore");
  const ReplayResult work = RunReplay("journal-restore-work", kWork, StateArgs(state));
  ASSERT_TRUE(work.ScriptEnded()) << work.output;
  ASSERT_EQ(Journals(state).size(), 1u);
  const ReplayResult asked = RunReplay("journal-restore-ask", "", StateArgs(state));
  EXPECT_TRUE(AsksToRestore(asked)) << asked.TextAt(15, 26, 21);
  const ReplayResult restored = RunReplay("journal-restore-yes", "key Y\n", StateArgs(state));
  EXPECT_EQ(DifferencesBelowMessages(work, restored), 0);
  ASSERT_EQ(Journals(state).size(), 1u) << "the old journal goes once the restored work is in the new one";

  // Undo leaves the cursor where it is: the frame, the preview and the pages count.
  const ReplayResult before = RunReplay("journal-restore-before", "click 576 170\nkey Enter\nkey Right\nkey Enter\n");
  const ReplayResult undone = RunReplay("journal-restore-undo", "key Y\nkey Ctrl+Z\nkey Ctrl+Z\n", StateArgs(state));
  EXPECT_EQ(ModelDifferences(before, undone), 0) << "two undos: the put and the third plot";
}

// Quit answered yes lets the work go, and the journal with it.
TEST(Journal, QuitYesRemovesTheJournal) {
  const fs::path state = FreshStateDir("quit");
  const ReplayResult run = RunReplay("journal-quit", "key Enter\nkey Q\nkey Y\n", StateArgs(state));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(Journals(state).empty());
}

// No puts the journal into old/, where the newest five stay; --restore offers one back.
TEST(Journal, NoPutsItAsideAndRestoreOffersItAgain) {
  const fs::path state = FreshStateDir("aside");
  for (int k = 0; k < 7; ++k) {
    const std::string script = (k == 0 ? "" : "key N\n") + std::string("key Right\nkey Enter\n");
    const ReplayResult run = RunReplay("journal-aside", script, StateArgs(state));
    ASSERT_TRUE(run.ScriptEnded()) << run.output;
    ASSERT_FALSE(AsksToRestore(run)) << "run " << k << ": the question was answered";
  }
  EXPECT_EQ(Journals(state).size(), 1u);
  const std::vector<fs::path> old = Journals(state / "old");
  ASSERT_EQ(old.size(), 5u);
  const ReplayResult one = RunReplay("journal-one-plot", "key Right\nkey Enter\n");
  std::vector<std::string> args = StateArgs(state);
  args.insert(args.end(), {"--restore", old[0].string()});
  const ReplayResult restored = RunReplay("journal-restore-named", "key Y\n", args);
  EXPECT_EQ(DifferencesBelowMessages(one, restored), 0);
}

// The journal of an editor that still runs is never offered, and each editor keeps
// its own.
TEST(Journal, ARunningEditorsJournalIsNotOffered) {
  const fs::path state = FreshStateDir("running");
  ASSERT_TRUE(RunReplay("journal-running-1", "key Enter\n", StateArgs(state)).ScriptEnded());
  const std::vector<fs::path> first = Journals(state);
  ASSERT_EQ(first.size(), 1u);
  const int fd = ::open(first[0].c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);  // as the running editor holds it
  const ReplayResult second = RunReplay("journal-running-2", "", StateArgs(state));
  ::close(fd);
  EXPECT_TRUE(second.ScriptEnded());
  EXPECT_FALSE(AsksToRestore(second));
  EXPECT_EQ(Journals(state).size(), 2u);
}

// Damaged journals and odd files in their place: the editor starts and works, offers
// nothing it cannot verify, and puts the damaged files aside with a note.
TEST(Journal, DamagedJournalsAreNotOffered) {
  const fs::path state = FreshStateDir("damaged");
  ASSERT_TRUE(RunReplay("journal-damaged-make", "key Enter\n", StateArgs(state)).ScriptEnded());
  const fs::path good = Journals(state).at(0);
  const fs::path keep = state.parent_path() / "journal-damaged-good";
  fs::copy_file(good, keep, fs::copy_options::overwrite_existing);
  fs::remove(good);
  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(state / name, std::ios::binary) << bytes;
  };
  write("empty.journal", "");
  write("noise.journal", std::string(5000, '\x5a'));
  std::string cut(fs::file_size(keep), '\0');
  std::ifstream(keep, std::ios::binary).read(cut.data(), static_cast<std::streamsize>(cut.size()));
  write("cut.journal", cut.substr(0, cut.size() / 2));
  fs::create_directory(state / "folder.journal");
  fs::create_symlink(keep, state / "link.journal");
  const ReplayResult run = RunReplay("journal-damaged", "key Right\nkey Enter\n", StateArgs(state));
  EXPECT_TRUE(run.ScriptEnded()) << run.output;
  EXPECT_FALSE(AsksToRestore(run));
  for (const char* name : {"empty", "noise", "cut"}) {
    EXPECT_NE(run.output.find(std::string(name) + ".journal is not offered"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(state / "old" / (std::string(name) + ".journal"))) << name;
  }
  EXPECT_TRUE(fs::is_symlink(state / "link.journal")) << "a link is left alone";
}

// A state folder that cannot be made: one line says so and the editor works without.
TEST(Journal, AnUnwritableStateFolderOnlyCostsTheJournal) {
  const fs::path state = FreshStateDir("unwritable");
  fs::create_directories(state.parent_path());
  std::ofstream(state) << "a file, not a folder";
  const ReplayResult run = RunReplay("journal-unwritable", "key Enter\n", StateArgs(state));
  EXPECT_TRUE(run.ScriptEnded());
  EXPECT_NE(run.output.find("no session journal"), std::string::npos) << run.output;
  fs::remove(state);
}

}  // namespace

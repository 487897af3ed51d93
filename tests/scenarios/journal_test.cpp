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
    const std::string name = entry.path().filename().string();
    if (IsJournalFileName(name)) found.push_back(entry.path());
  }
  return found;
}

std::vector<std::string> StateArgs(const fs::path& dir) { return {"--state-dir", dir.string()}; }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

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

// No puts the journal into old/, where the newest five whole ones stay: damaged and
// foreign files there are neither counted nor deleted. --restore (a relative path too)
// offers one back and leaves it where it is.
TEST(Journal, NoPutsItAsideAndRestoreOffersItAgain) {
  const fs::path state = FreshStateDir("aside");
  fs::create_directories(state / "old");
  const std::vector<std::string> planted = {"pixmora-9-9.damaged.journal", "pixmora-8-8.journal", "notes.journal"};
  for (const std::string& name : planted) WriteFile(state / "old" / name, "not to be deleted");
  for (int k = 0; k < 7; ++k) {
    const std::string script = (k == 0 ? "" : "key N\n") + std::string("key Right\nkey Enter\n");
    const ReplayResult run = RunReplay("journal-aside", script, StateArgs(state));
    ASSERT_TRUE(run.ScriptEnded()) << run.output;
    ASSERT_FALSE(AsksToRestore(run)) << "run " << k << ": the question was answered";
  }
  EXPECT_EQ(Journals(state).size(), 1u);
  for (const std::string& name : planted) EXPECT_EQ(ReadFile(state / "old" / name), "not to be deleted") << name;
  std::vector<fs::path> whole;
  for (const fs::path& path : Journals(state / "old")) {
    if (ReadFile(path).rfind("PXJR", 0) == 0) whole.push_back(path);
  }
  ASSERT_EQ(whole.size(), 5u);
  const ReplayResult one = RunReplay("journal-one-plot", "key Right\nkey Enter\n");
  std::vector<std::string> args = StateArgs(state);
  args.insert(args.end(), {"--restore", fs::relative(whole[0]).string()});
  const ReplayResult restored = RunReplay("journal-restore-named", "key Y\n", args);
  EXPECT_EQ(DifferencesBelowMessages(one, restored), 0);
  EXPECT_TRUE(fs::exists(whole[0]));
}

// A cursor left beyond a frame made smaller comes back there: the next Enter wraps it
// and plots nothing, as it would have in the editor that died.
TEST(Journal, TheCursorComesBackBeyondASmallerFrame) {
  const fs::path state = FreshStateDir("cursor");
  const std::string smaller = "rclick 240 6\nkey b\nkey y\ntype 16\nkey Enter\ntype 8\nkey Enter\nidle 2\n";
  ASSERT_TRUE(RunReplay("journal-cursor-work", smaller, StateArgs(state)).ScriptEnded());
  const ReplayResult unkilled = RunReplay("journal-cursor-unkilled", smaller + "key Enter\nidle 2\n");
  const ReplayResult restored = RunReplay("journal-cursor-restored", "key Y\nkey Enter\nidle 2\n", StateArgs(state));
  EXPECT_EQ(DifferencesBelowMessages(unkilled, restored), 0);
  EXPECT_EQ(restored.TextAt(18, 39, 6), "X = 1 ");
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

// Files the editor did not write, in the state folder and given to --restore: after a
// start, a No and the restores, every one is where it was with its bytes. A text file
// under a journal's name, a file larger than any journal (sparse: it costs no disk) and
// a cut journal of the editor's own are each named on stderr; only the cut one, which
// the editor wrote, is put aside (kept, in old/).
TEST(Journal, FilesItDidNotWriteStayAsTheyWere) {
  const fs::path state = FreshStateDir("foreign");
  ASSERT_TRUE(RunReplay("journal-foreign-make", "key Enter\n", StateArgs(state)).ScriptEnded());
  const fs::path backup = state.parent_path() / "journal-foreign-backup.journal";
  fs::copy_file(Journals(state).at(0), backup, fs::copy_options::overwrite_existing);
  const std::string journal = ReadFile(backup);
  const fs::path text = state.parent_path() / "journal-foreign-notes.txt";
  WriteFile(text, "my notes\n");
  const std::vector<std::pair<std::string, std::string>> planted = {
      {"diary-0.journal", "dear diary\n"},     {"diary-1.journal", ""},
      {"pixmora-1-1.journal", "not a journal"}, {"pixmora-3-3.journal.new", "not a fresh journal"},
      {"pixmora-5-5.journal.damaged", "x"},     {"pixmora.journal", journal},
  };
  for (const auto& [name, bytes] : planted) WriteFile(state / name, bytes);
  WriteFile(state / "pixmora-6-6.journal", journal.substr(0, journal.size() / 2));  // cut: the editor's own
  WriteFile(state / "pixmora-4-4.journal.new", "");  // a fresh file its writer died in: removed
  fs::create_symlink(backup, state / "link.journal");
  fs::create_directory(state / "folder.journal");
  const fs::path huge = state / "pixmora-2-2.journal";
  WriteFile(huge, "");
  fs::resize_file(huge, 200ull << 30);

  const ReplayResult run = RunReplay("journal-foreign", "key N\nkey Right\nkey Enter\n", StateArgs(state));
  ASSERT_TRUE(run.ScriptEnded()) << run.output;
  for (const auto& [name, bytes] : planted) EXPECT_EQ(ReadFile(state / name), bytes) << name;
  EXPECT_EQ(fs::file_size(huge), 200ull << 30);
  EXPECT_TRUE(fs::is_symlink(state / "link.journal") && fs::is_directory(state / "folder.journal"));
  EXPECT_FALSE(fs::exists(state / "pixmora-4-4.journal.new"));
  EXPECT_EQ(ReadFile(state / "old" / "pixmora-6-6.damaged.journal"), journal.substr(0, journal.size() / 2));
  for (const char* said : {"pixmora-1-1.journal is not offered: not a session journal",
                           "pixmora-2-2.journal is not offered: with 214748364800 bytes it is larger",
                           "pixmora-6-6.journal is not offered: its first snapshot is damaged"}) {
    EXPECT_NE(run.output.find(said), std::string::npos) << said << " in:\n" << run.output;
  }

  // --restore only reads: a backup answered No and Yes, a text file, a missing file.
  const auto restore = [&](const std::string& name, const fs::path& file, const std::string& script) {
    std::vector<std::string> args = StateArgs(state);
    args.insert(args.end(), {"--restore", file.string()});
    return RunReplay(name, script, args);
  };
  EXPECT_TRUE(AsksToRestore(restore("journal-foreign-ask", backup, "")));
  EXPECT_TRUE(restore("journal-foreign-no", backup, "key N\n").ScriptEnded());
  EXPECT_TRUE(restore("journal-foreign-yes", backup, "key Y\n").ScriptEnded());
  EXPECT_EQ(ReadFile(backup), journal);
  fs::path own;  // the No run's own journal
  for (const fs::path& path : Journals(state)) {
    if (path != huge && path.filename() != "pixmora-1-1.journal") own = path;
  }
  ASSERT_FALSE(own.empty());
  const std::string ownBytes = ReadFile(own);
  EXPECT_TRUE(restore("journal-foreign-own-no", own, "key N\n").ScriptEnded());
  EXPECT_EQ(ReadFile(own), ownBytes) << "a journal --restore names stays where it is after No";
  const ReplayResult notes = restore("journal-foreign-text", text, "");
  EXPECT_NE(notes.output.find("not a session journal"), std::string::npos) << notes.output;
  EXPECT_EQ(ReadFile(text), "my notes\n");
  const ReplayResult missing = restore("journal-foreign-missing", state / "gone.journal", "");
  EXPECT_NE(missing.output.find("gone.journal: there is no such file"), std::string::npos) << missing.output;
}

// old/ that is a link or a plain file takes nothing: a No leaves the journal where it
// is, the files behind the link stay, and the journal is not offered again.
TEST(Journal, OldMustBeAFolderOfItsOwn) {
  for (const bool link : {true, false}) {
    const fs::path state = FreshStateDir(link ? "old-link" : "old-file");
    const fs::path elsewhere = state.parent_path() / "journal-old-elsewhere";
    fs::remove_all(elsewhere);
    fs::create_directories(elsewhere);
    for (int k = 0; k < 8; ++k) WriteFile(elsewhere / ("pixmora-" + std::to_string(k) + "-1.journal"), "keep");
    ASSERT_TRUE(RunReplay("journal-old-make", "key Enter\n", StateArgs(state)).ScriptEnded());
    const fs::path journal = Journals(state).at(0);
    const std::string bytes = ReadFile(journal);
    if (link) fs::create_directory_symlink(elsewhere, state / "old");
    else WriteFile(state / "old", "a file");
    // Quit lets the No run's own journal go, so that only the one answered No is left.
    const ReplayResult no = RunReplay("journal-old-no", "key N\nkey Q\nkey Y\n", StateArgs(state));
    EXPECT_NE(no.output.find("so nothing is put aside there"), std::string::npos) << no.output;
    EXPECT_EQ(ReadFile(journal), bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 8);
    EXPECT_FALSE(AsksToRestore(RunReplay("journal-old-again", "", StateArgs(state)))) << "link " << link;
  }
}

// A journal damaged in a later record: the question says how many steps could not be
// read, Yes gives back the work up to the damage, and the damaged journal is kept in
// old/ with its bytes while the restored work goes on in the one journal of the folder.
TEST(Journal, ADamagedLaterRecordIsSaidAndKept) {
  const fs::path state = FreshStateDir("later");
  const std::string plots = "key Enter\nkey Right\nkey Enter\nkey Right\nkey Enter\n";
  ASSERT_TRUE(RunReplay("journal-later-work", plots, StateArgs(state)).ScriptEnded());
  const fs::path journal = Journals(state).at(0);
  std::string bytes = ReadFile(journal);
  // The last five records: plot, cursor, plot, cursor, plot. One bit of the second plot.
  std::vector<size_t> marks;
  for (size_t at = bytes.find("PXJR"); at != std::string::npos; at = bytes.find("PXJR", at + 1)) marks.push_back(at);
  ASSERT_GE(marks.size(), 7u);
  bytes[marks[marks.size() - 3] + 20] ^= 0x04;
  WriteFile(journal, bytes);

  const ReplayResult asked = RunReplay("journal-later-ask", "", StateArgs(state));
  EXPECT_EQ(asked.TextAt(17, 26, 24), " (the last 3 steps could");
  const ReplayResult restored = RunReplay("journal-later-yes", "key Y\n", StateArgs(state));
  const ReplayResult upToDamage = RunReplay("journal-later-reference", "key Enter\nkey Right\n");
  EXPECT_EQ(DifferencesBelowMessages(upToDamage, restored), 0);
  EXPECT_EQ(ReadFile(state / "old" / (journal.stem().string() + ".damaged.journal")), bytes);
  EXPECT_EQ(Journals(state).size(), 1u);
}

// Whether the test can make mounts of its own (a user and mount namespace).
bool CanMakeMounts() { return std::system("unshare --user --map-root-user --mount true 2>/dev/null") == 0; }

// The state disk fills up (a small file system of its own where the test can make one,
// else a file-size limit): the message lines say so at once and again at Quit, and
// Quit answered yes leaves nothing in the state folder.
TEST(Journal, AFullDiskIsSaidAndQuitLeavesNothing) {
  const fs::path state = FreshStateDir("full");
  ASSERT_TRUE(RunReplay("journal-full-size", "", StateArgs(state)).ScriptEnded());
  const long start = static_cast<long>(fs::file_size(Journals(state).at(0)));
  fs::remove_all(state);
  fs::create_directories(state);
  const fs::path atQuitDump = fs::path(PIXMORA_SCENARIO_OUT) / "journal-full" / "quit.dump";
  std::string script;
  for (int k = 0; k < 150; ++k) script += "key Enter\nkey Right\n";
  script += "key Q\ndump " + atQuitDump.string() + "\nkey Y\n";
  ReplayResult run;
  std::string why = "the disk is full.";
  if (CanMakeMounts()) {
    // Room for the first snapshot and a page more: the plots fill it.
    const long size = ((start + 4095) / 4096 + 1) * 4096;
    const std::string smallDisk = "unshare --user --map-root-user --mount sh -c 'mount -t tmpfs -o size=" +
                                  std::to_string(size) + " none \"$0\" || exit 99; \"$@\"; s=$?; "
                                  "ls -A \"$0\" > \"$0.left\"; exit $s' " + state.string();
    run = RunReplayWrapped(smallDisk, "journal-full", script, StateArgs(state));
    EXPECT_EQ(ReadFile(state.string() + ".left"), "") << "what Quit left in the state folder";
  } else {
    run = RunReplayUnderFileSizeLimit("journal-full", script, StateArgs(state), start + 1000);
    why = "the file is too large.";
    EXPECT_TRUE(Journals(state).empty());
  }
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("the session journal stops"), std::string::npos) << run.output;
  const ReplayResult atQuit = LoadDump(run, "quit.dump");
  EXPECT_EQ(atQuit.TextAt(1, 39, 31), "Unsaved work is no longer kept:");
  EXPECT_EQ(atQuit.TextAt(2, 39, static_cast<int>(why.size())), why);
}

// A state folder on a read-only disk still gives the work back; the message lines say
// that what follows is not kept, and the journal stays as it was.
TEST(Journal, AReadOnlyStateFolderStillRestores) {
  const fs::path state = FreshStateDir("read-only");
  const ReplayResult work = RunReplay("journal-ro-work", kWork, StateArgs(state));
  ASSERT_TRUE(work.ScriptEnded());
  const std::string bytes = ReadFile(Journals(state).at(0));
  // A mount of its own, read-only, where the test may make one (root ignores modes).
  const std::string readOnly = "unshare --user --map-root-user --mount sh -c 'mount --bind \"$0\" \"$0\" && "
                               "mount -o remount,bind,ro \"$0\" \"$0\" && exec \"$@\"' " + state.string();
  if (!CanMakeMounts()) GTEST_SKIP() << "no mount namespace for a read-only folder";
  const ReplayResult restored = RunReplayWrapped(readOnly, "journal-ro-yes", "key Y\n", StateArgs(state));
  EXPECT_EQ(DifferencesBelowMessages(work, restored), 0) << restored.output;
  EXPECT_EQ(restored.TextAt(2, 39, 22), "the disk is read-only.");
  ASSERT_EQ(Journals(state).size(), 1u);
  EXPECT_EQ(ReadFile(Journals(state).at(0)), bytes);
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

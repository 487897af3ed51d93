// The session journal under SIGKILL at random moments of a scripted session: the next
// start never gives back anything but the work after the last recorded step or the one
// before it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// A session of records of every kind (steps, undo, redo, cursor moves, page turns),
// each followed by a dump of the screen. Wipe All Pages and its yes are one record.
std::string KillScript(int& steps) {
  std::string script = "dump step0.dump\n";
  const std::vector<std::string> keys = {
      "key Enter", "key Right", "key Enter", "key Down", "key Enter", "key Tab", "key Enter",
      "key Ctrl+Z", "key Ctrl+Y", "key Right", "key Enter", "key P\nkey Enter", "key W\nkey Y",
      "key Ctrl+Z", "key Tab", "key Down", "key Enter", "key H", "key Ctrl+Z", "key Right", "key Enter"};
  steps = 0;
  for (const std::string& key : keys) {
    script += key + "\ndump step" + std::to_string(++steps) + ".dump\n";
  }
  return script;
}

// The last step whose dump the killed run wrote whole; -1 when none.
int LastWholeDump(const fs::path& dir, int steps) {
  int last = -1;
  for (int k = 0; k <= steps; ++k) {
    const fs::path dump = dir / ("step" + std::to_string(k) + ".dump");
    if (fs::exists(dump) && fs::file_size(dump) == 640 * 350 + 16) last = k;
  }
  return last;
}

// Starts pixmora-replay on the script in `dir` and kills it with SIGKILL `micros` after
// it started, or after it wrote its first dump when `afterFirstDump` (never, for a
// negative time). How long it ran, and how long after its first dump it ended.
struct RunTimes {
  long total = 0, afterFirstDump = 0;
};
RunTimes RunAndKill(const fs::path& dir, const fs::path& state, long micros, bool afterFirstDump = false,
                    bool slowDisk = false) {
  const auto start = std::chrono::steady_clock::now();
  const std::string script = (dir / "script.txt").string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (slowDisk) {
      ::setenv("LD_PRELOAD", PIXMORA_SLOW_SYNCS_PATH, 1);
      const char* asan = std::getenv("ASAN_OPTIONS");
      ::setenv("ASAN_OPTIONS", (std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
    }
    ::execl(PIXMORA_REPLAY_PATH, PIXMORA_REPLAY_PATH, "--state-dir", state.c_str(), script.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  auto firstDump = start;
  int status = 0;
  const fs::path first = dir / "step0.dump";
  while ((afterFirstDump || micros < 0) && !fs::exists(first) && ::waitpid(pid, &status, WNOHANG) == 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  if (afterFirstDump || micros < 0) firstDump = std::chrono::steady_clock::now();
  if (micros >= 0) {
    std::this_thread::sleep_until((afterFirstDump ? firstDump : start) + std::chrono::microseconds(micros));
    ::kill(pid, SIGKILL);
  }
  ::waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  using std::chrono::duration_cast, std::chrono::microseconds;
  return {duration_cast<microseconds>(end - start).count(), duration_cast<microseconds>(end - firstDump).count()};
}

void WriteScript(const fs::path& dir, const std::string& script) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "script.txt") << script;
}

// The names in `dir` of the editor's journals, and of their fresh files a death left.
std::vector<std::string> JournalNames(const fs::path& dir, const char* suffix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (IsJournalFileName(name, suffix)) names.push_back(name);
  }
  return names;
}
constexpr const char* kJournalName = ".journal";
constexpr const char* kFreshName = ".journal.new";

}  // namespace

// SIGKILL at random moments of a scripted session: the next start always gives back
// the screen after the last step whose dump was written, or after the step that
// followed it (recorded, but killed before its dump), never anything else.
TEST(JournalKill, KillsAtRandomMomentsLoseNothingRecorded) {
  int steps = 0;
  const std::string script = "key Space\nidle 1\n" + KillScript(steps);
  const ReplayResult reference = RunReplayFromIntro("journal-kill-reference", script);
  ASSERT_TRUE(reference.ScriptEnded()) << reference.output;
  std::vector<ReplayResult> dumps;
  for (int k = 0; k <= steps; ++k) dumps.push_back(LoadDump(reference, "step" + std::to_string(k) + ".dump"));

  const fs::path dir = fs::path(PIXMORA_SCENARIO_OUT) / "journal-kill";
  WriteScript(dir, script);
  const RunTimes whole = RunAndKill(dir, FreshStateDir("kill"), -1);
  ASSERT_EQ(LastWholeDump(dir, steps), steps) << "the run to be killed reaches its end by itself";

  std::mt19937 random(2026);
  std::vector<int> restoredAt(static_cast<size_t>(steps + 1), 0);
  const int kRuns = 300;
  for (int run = 0; run < kRuns; ++run) {
    const fs::path state = FreshStateDir("kill");
    WriteScript(dir, script);
    // The start (the intro, the journal's first snapshot and its sync) takes most of a
    // run: three kills in four land after the first dump, where the steps are.
    if (run % 4 == 0) {
      RunAndKill(dir, state, std::uniform_int_distribution<long>(0, whole.total)(random));
    } else {
      RunAndKill(dir, state, std::uniform_int_distribution<long>(0, whole.afterFirstDump * 11 / 10)(random), true);
    }
    const int last = std::max(LastWholeDump(dir, steps), 0);
    const ReplayResult restored = RunReplay("journal-kill-restored", "key Y\n", {"--state-dir", state.string()});
    int found = -1;
    for (int k = last; k <= std::min(last + 1, steps) && found < 0; ++k) {
      if (DifferencesBelowMessages(dumps[static_cast<size_t>(k)], restored) == 0) found = k;
    }
    ASSERT_GE(found, 0) << "run " << run << ": the restored screen is neither step " << last << " nor the next";
    ++restoredAt[static_cast<size_t>(found)];
  }
  std::string counts;
  for (int k = 0; k <= steps; ++k) counts += " " + std::to_string(restoredAt[static_cast<size_t>(k)]);
  std::printf("restored after step 0..%d:%s (one run %ld us, %ld us of it after the first dump)\n", steps,
              counts.c_str(), whole.total, whole.afterFirstDump);
}

// A restore killed at random moments while every sync, rename and removal is slow:
// after each kill one journal of the folder holds the session (the old or the new one,
// never both), a fresh file the kill left goes at the next start, and that start gives
// the work back.
TEST(JournalKill, ARestoreKilledAnywhereLeavesOneJournal) {
  const fs::path made = FreshStateDir("handover-made");
  const ReplayResult work = RunReplay("journal-handover-work", "key Enter\nkey Right\nkey Enter\n",
                                      {"--state-dir", made.string()});
  ASSERT_TRUE(work.ScriptEnded()) << work.output;
  const std::vector<std::string> names = JournalNames(made, kJournalName);
  ASSERT_EQ(names.size(), 1u);

  const fs::path dir = fs::path(PIXMORA_SCENARIO_OUT) / "journal-handover";
  const std::string script = "key Space\nidle 1\nkey Y\ndump restored.dump\n";
  const auto prepare = [&] {
    const fs::path state = FreshStateDir("handover");
    fs::create_directories(state);
    fs::copy_file(made / names[0], state / names[0]);
    WriteScript(dir, script);
    return state;
  };
  const RunTimes whole = RunAndKill(dir, prepare(), -1, false, true);
  ASSERT_TRUE(fs::exists(dir / "restored.dump")) << "the restore to be killed reaches its end by itself";

  std::mt19937 random(31);
  int leftovers = 0, replaced = 0;
  const int kRuns = 150;
  for (int run = 0; run < kRuns; ++run) {
    const fs::path state = prepare();
    const std::string before = std::to_string(fs::last_write_time(state / names[0]).time_since_epoch().count());
    RunAndKill(dir, state, std::uniform_int_distribution<long>(0, whole.total)(random), false, true);
    ASSERT_EQ(JournalNames(state, kJournalName).size(), 1u) << "run " << run;
    leftovers += static_cast<int>(JournalNames(state, kFreshName).size());
    replaced += std::to_string(fs::last_write_time(state / names[0]).time_since_epoch().count()) != before;
    const ReplayResult restored = RunReplay("journal-handover-restored", "key Y\n", {"--state-dir", state.string()});
    ASSERT_EQ(DifferencesBelowMessages(work, restored), 0) << "run " << run;
    ASSERT_EQ(JournalNames(state, kJournalName).size(), 1u) << "run " << run;
    ASSERT_TRUE(JournalNames(state, kFreshName).empty()) << "run " << run << ": the fresh file a kill left stays";
  }
  std::printf("%d of %d kills came after the new journal took the old one's place, %d left a fresh file (one "
              "restore %ld us)\n", replaced, kRuns, leftovers, whole.total);
}

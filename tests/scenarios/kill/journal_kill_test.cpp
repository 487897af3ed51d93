// The session journal under SIGKILL at random moments of a scripted session: the next
// start never gives back anything but the work after the last recorded step or the one
// before it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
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
RunTimes RunAndKill(const fs::path& dir, const fs::path& state, long micros, bool afterFirstDump = false) {
  const auto start = std::chrono::steady_clock::now();
  const std::string script = (dir / "script.txt").string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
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

// Runs pixmora-replay in a folder of its own and reads back what it left.
#include "scenarios/replay_harness.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "platform/ega/font.h"

namespace {

// Each run goes through the same steps: a folder is prepared with the script in it, a shell
// command line is built, and the program's output, exit code and final screen dump are collected
// into a ReplayResult. The pixel, palette and text readers then work on that dump in memory, so a
// result stays readable after its folder is reused. The dump holds one byte per pixel, row by row,
// followed by the palette bytes, and the readers and comparisons depend on that layout.
constexpr int kWidth = 640;
constexpr int kHeight = 350;
constexpr int kPaletteEntries = 16;

// Inside single quotes the shell expands nothing, but a quote cannot be escaped there. Each one
// closes the string, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

// The search starts again from the beginning after each replacement, so dir must not contain {dir}
// itself.
std::string ReplaceDir(std::string arg, const std::string& dir) {
  for (size_t at = arg.find("{dir}"); at != std::string::npos; at = arg.find("{dir}")) {
    arg.replace(at, 5, dir);
  }
  return arg;
}

}  // namespace

// Returns -1 outside the screen or when the dump is too short, which no stored byte can equal.
// Pixel (300, 120) is byte 120 * 640 + 300 = 77100.
int ReplayResult::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return -1;
  if (dump.size() < static_cast<size_t>(kWidth * kHeight)) return -1;
  return dump[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
}

int ReplayResult::Palette(int attribute) const {
  // The palette starts right after the 224000 pixel bytes, so attribute 15 is byte 224015.
  size_t at = static_cast<size_t>(kWidth * kHeight + attribute);
  return at < dump.size() ? dump[at] : -1;
}

namespace {

// Reads back `length` cells of `cellHeight` rows by matching each cell's lit pixels
// against the font.
std::string ReadCells(const ReplayResult& run, int row, int col, int length, int cellHeight,
                      const uint8_t* (*glyph)(unsigned char)) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    // Rows and columns count from 1: row 1, column 39 starts at x = 304, y = 0.
    const int x0 = 8 * (col + i - 1);
    const int y0 = cellHeight * (row - 1);
    // Sized for the taller of the two fonts; cellHeight must not exceed 14.
    uint8_t cell[14] = {};
    for (int y = 0; y < cellHeight; ++y) {
      for (int x = 0; x < 8; ++x) {
        // The leftmost pixel is the high bit. Any attribute above 0 counts as lit, so text is read
        // whatever its colour, and the -1 of a missing pixel counts as unlit.
        if (run.Pixel(x0 + x, y0 + y) > 0) cell[y] = static_cast<uint8_t>(cell[y] | (0x80 >> x));
      }
    }
    // Stays when no glyph matches exactly. Where two codes share a glyph, the lower one wins.
    char found = '?';
    for (int c = 1; c < 256; ++c) {
      if (c < 32 && c != 4) continue;  // of the control-code glyphs only the diamond is used
      if (std::memcmp(glyph(static_cast<unsigned char>(c)), cell, static_cast<size_t>(cellHeight)) == 0) {
        found = static_cast<char>(c);
        break;
      }
    }
    text += found;
  }
  return text;
}

}  // namespace

std::string ReplayResult::TextAt(int row, int col, int length) const {
  return ReadCells(*this, row, col, length, 8, Font8x8Glyph);
}

std::string ReplayResult::TextAt14(int row, int col, int length) const {
  return ReadCells(*this, row, col, length, 14, Font8x14Glyph);
}

namespace {

// The editor starts with its intro screen, which Space ends; then the main loop makes
// a pass before the script goes on, as it would for a person. A script's own leading
// Space is that Space.
std::string WithIntroEnded(const std::string& script) {
  const std::string space = "key Space\n";
  const bool hasSpace = script.compare(0, space.size(), space) == 0;
  // The script's own Space is cut off so that it is not pressed twice: "key Space", "idle 3"
  // becomes "key Space", "idle 1", "idle 3".
  return space + "idle 1\n" + (hasSpace ? script.substr(space.size()) : script);
}

// Empties the run's folder and writes the script into it.
std::filesystem::path PrepareRun(const std::string& name, const std::string& script) {
  const std::filesystem::path dir = std::filesystem::path(PIXMORA_SCENARIO_OUT) / name;
  // Without this, a run that writes no dump could pick up the one left by an earlier run of the
  // same name.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream out(dir / "script.txt");
  out << script;
  return dir;
}

std::string ReplayArguments(const std::string& dir, const std::vector<std::string>& extraArgs) {
  std::string arguments;
  for (const auto& arg : extraArgs) arguments += " " + ShellQuote(ReplaceDir(arg, dir));
  return arguments + " " + ShellQuote(dir + "/script.txt");
}

// Runs a shell command and fills in the exit code, the output and the end's dump.
void RunCommand(const std::string& command, ReplayResult& result) {
  FILE* pipe = popen(command.c_str(), "r");
  // The exit code keeps its initial value and the dump stays empty.
  if (pipe == nullptr) return;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  int status = pclose(pipe);
  // Death by a signal is reported the way shells do it: signal 9 gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

  // A file that was not written leaves the dump empty, which Pixel and Palette answer with -1.
  std::ifstream dumpFile(result.dir / "end.dump", std::ios::binary);
  result.dump.assign(std::istreambuf_iterator<char>(dumpFile), std::istreambuf_iterator<char>());
}

}  // namespace

ReplayResult RunReplay(const std::string& name, const std::string& script,
                       const std::vector<std::string>& extraArgs) {
  return RunReplayFromIntro(name, WithIntroEnded(script), extraArgs);
}

namespace {

ReplayResult RunFromIntro(const std::string& wrapper, const std::string& name, const std::string& script,
                          const std::vector<std::string>& extraArgs) {
  ReplayResult result;
  result.dir = PrepareRun(name, script);
  const std::string dir = result.dir.string();
  // The wrapper goes in unquoted so that the shell splits it into a command and its options.
  std::string command = wrapper + (wrapper.empty() ? "" : " ") + ShellQuote(PIXMORA_REPLAY_PATH);
  command += " --shot " + ShellQuote(dir + "/end.png") + " --dump " + ShellQuote(dir + "/end.dump");
  command += ReplayArguments(dir, extraArgs) + " 2>&1";
  RunCommand(command, result);
  return result;
}

}  // namespace

ReplayResult RunReplayFromIntro(const std::string& name, const std::string& script,
                                const std::vector<std::string>& extraArgs) {
  return RunFromIntro("", name, script, extraArgs);
}

// The script is used as given, without the Space that ends the intro. The files follow the
// script's path on the command line.
ReplayResult RunReplayWithFiles(const std::string& name, const std::string& script,
                                const std::vector<std::string>& extraArgs,
                                const std::vector<std::string>& files) {
  ReplayResult result;
  result.dir = PrepareRun(name, script);
  const std::string dir = result.dir.string();
  std::string command = ShellQuote(PIXMORA_REPLAY_PATH);
  command += " --shot " + ShellQuote(dir + "/end.png") + " --dump " + ShellQuote(dir + "/end.dump");
  command += ReplayArguments(dir, extraArgs);
  for (const std::string& file : files) command += " " + ShellQuote(ReplaceDir(file, dir));
  RunCommand(command + " 2>&1", result);
  return result;
}

ReplayResult RunReplayWrapped(const std::string& wrapper, const std::string& name, const std::string& script,
                              const std::vector<std::string>& extraArgs) {
  return RunFromIntro(wrapper, name, WithIntroEnded(script), extraArgs);
}

// The size limit applies to regular files but not to pipes, so dumps go out through named pipes to
// readers that run outside the limit. No screenshot is requested here.
ReplayResult RunReplayUnderFileSizeLimit(const std::string& name, const std::string& script,
                                         const std::vector<std::string>& extraArgs, long limitBytes,
                                         const std::vector<std::string>& dumps) {
  ReplayResult result;
  result.dir = PrepareRun(name, WithIntroEnded(script));
  const std::string dir = result.dir.string();
  std::vector<std::string> names = dumps;
  // RunCommand reads end.dump, so that pipe is always among them.
  names.push_back("end");
  // A reader per pipe copies it into its file; once the program has ended, opening
  // each pipe for a moment ends a reader whose pipe the program never wrote.
  std::string command = "cd " + ShellQuote(dir) + " || exit 99\n";
  for (const std::string& dump : names) {
    command += "mkfifo " + ShellQuote(dump + ".pipe") + " || exit 99\n";
    // The reader runs in the background because opening a pipe for reading waits for a writer.
    command += "cat " + ShellQuote(dump + ".pipe") + " > " + ShellQuote(dump + ".dump") + " &\n";
  }
  // The status is saved at once, before the commands that follow overwrite it.
  command += "prlimit --fsize=" + std::to_string(limitBytes) + " " + ShellQuote(PIXMORA_REPLAY_PATH) +
             " --dump end.pipe" + ReplayArguments(dir, extraArgs) + " 2>&1\nstatus=$?\n";
  for (const std::string& dump : names) {
    // Opening for both reading and writing does not block on Linux, even when the reader has
    // already finished.
    command += "exec 3<>" + ShellQuote(dump + ".pipe") + "; exec 3>&-\n";
  }
  // Waiting lets the readers finish their files before RunCommand loads end.dump.
  command += "wait\nexit $status\n";
  RunCommand(command, result);
  return result;
}

// Only the dump is replaced; the folder, exit code and output remain those of the run.
ReplayResult LoadDump(const ReplayResult& run, const std::string& file) {
  ReplayResult result;
  result.dir = run.dir;
  result.exitCode = run.exitCode;
  result.output = run.output;
  std::ifstream in(run.dir / file, std::ios::binary);
  result.dump.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return result;
}

bool HasWholeDump(const ReplayResult& result) {
  return result.dump.size() == static_cast<size_t>(kWidth * kHeight + kPaletteEntries);
}

// Both corners are included, so (0, 0) to (7, 7) compares 64 pixels. Attributes are compared, not
// the palettes behind them. An unusable run gives -1 and a test failure, so it cannot pass for 0
// differences.
int CountDifferences(const ReplayResult& a, const ReplayResult& b, int x1, int y1, int x2, int y2) {
  bool comparable = true;
  for (const ReplayResult* run : {&a, &b}) {
    if (!run->ScriptEnded()) {
      ADD_FAILURE() << "the run in " << run->dir << " did not reach the end of its script:\n" << run->output;
      comparable = false;
    }
    if (!HasWholeDump(*run)) {
      ADD_FAILURE() << "no whole screen dump in " << run->dir << " (" << run->dump.size() << " bytes)";
      comparable = false;
    }
  }
  if (!comparable) return -1;
  int differences = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) ++differences;
    }
  }
  return differences;
}

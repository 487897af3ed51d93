// Runs pixmora-replay on a script and hands back what it left: exit code, output, the
// screen dump and the files it wrote.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct ReplayResult {
  int exitCode = -1;
  std::string output;          // stdout and stderr together
  std::vector<uint8_t> dump;   // 640*350 attribute bytes, then 16 palette registers
  std::filesystem::path dir;   // the run's own folder (script, screenshot, files)

  // Attribute at screen pixel (x,y); -1 outside the screen or without a dump.
  int Pixel(int x, int y) const;
  int Palette(int attribute) const;
  // The attribute of frame pixel (x,y) in the preview box.
  int PreviewPixel(int x, int y) const { return Pixel(302 + x, 158 + y); }
  // The characters in `length` 8x8 text cells from (row, col), read back by matching
  // each cell's lit pixels against the font ('?' for a cell that matches no glyph).
  std::string TextAt(int row, int col, int length) const;
  // The same in the 8x14 cells of the intro screen's 25 rows.
  std::string TextAt14(int row, int col, int length) const;
  [[nodiscard]] bool ScriptEnded() const { return output.find("script ended") != std::string::npos; }
};

// `name` names the run's folder under the scenario output folder (kept for a person to
// look at: script.txt, end.png, dump). `extraArgs` go before the script path; the text
// "{dir}" in them is replaced by the run's folder. The editor starts with its intro
// screen: the run ends it with a Space (a script's own leading "key Space" is that
// one) and lets the main loop make one pass before the script's next line.
ReplayResult RunReplay(const std::string& name, const std::string& script,
                       const std::vector<std::string>& extraArgs = {});
// The same with the script exactly as given, for the intro screen itself.
ReplayResult RunReplayFromIntro(const std::string& name, const std::string& script,
                                const std::vector<std::string>& extraArgs = {});

// As RunReplay, with `wrapper` (shell words, such as a command that runs the rest in a
// namespace of its own) put before the program.
ReplayResult RunReplayWrapped(const std::string& wrapper, const std::string& name, const std::string& script,
                              const std::vector<std::string>& extraArgs = {});
// The same with `files` to open after the script's path (the text "{dir}" in them is
// replaced by the run's folder): the editor goes straight to the main screen, so the
// script is run as given.
ReplayResult RunReplayWithFiles(const std::string& name, const std::string& script,
                                const std::vector<std::string>& extraArgs,
                                const std::vector<std::string>& files);

// As RunReplay, with the program under a file-size limit of `limitBytes` (set with
// prlimit). Its screen dumps go through pipes, which the limit does not bind: a script
// line "dump NAME.pipe" for each NAME of `dumps` gives NAME.dump in the run's folder,
// and the end's dump is read as in RunReplay. No screenshot is taken.
ReplayResult RunReplayUnderFileSizeLimit(const std::string& name, const std::string& script,
                                         const std::vector<std::string>& extraArgs, long limitBytes,
                                         const std::vector<std::string>& dumps = {});

// The screen that a "dump FILE" line of the run wrote (FILE relative to the run's folder),
// with the run's exit code and output.
ReplayResult LoadDump(const ReplayResult& run, const std::string& file);

// True when the result holds a whole screen dump (every pixel and the palette).
bool HasWholeDump(const ReplayResult& result);

// Pixels of two dumps that differ, within the rectangle (x1,y1)-(x2,y2). Both runs must
// have ended as their scripts did ("script ended") and both dumps must be whole;
// otherwise the test fails here and the count is -1, so that two missing screens, or a
// program that quit, never pass for "nothing changed".
int CountDifferences(const ReplayResult& a, const ReplayResult& b, int x1 = 0, int y1 = 0,
                     int x2 = 639, int y2 = 349);

// The session journal's benchmark, in-process on the headless back-end: the processor
// time the journal adds to recording a plot and to recording Wipe All Pages over six
// pages full of pixels, the journal's size after 10,000 plots, and the time to replay
// and put back a journal of a full 288-frame snapshot and 100 steps. Prints one line
// per figure: name, value.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench_editor.h"
#include "core/layout.h"
#include "core/state.h"
#include "editwin/plot.h"
#include "history/journal.h"
#include "history/journal_codec.h"
#include "history/undo.h"
#include "platform/ega/screen.h"

namespace {

namespace fs = std::filesystem;

double WallMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The main screen with empty pages and an empty history.
void StartEditorWithHistory() {
  StartEditor();
  ResetHistory();
}

void FillPagesWithNoise(std::mt19937& random) {
  for (int page = 1; page <= 6; ++page) {
    (void)DrawOnPage(page, [&random] {
      for (int y = kStorageY1; y <= kStorageY2; ++y) {
        for (int x = kStorageX1; x <= kStorageX2; ++x) ScreenSetPixel(x, y, static_cast<int>(random() % 16));
      }
      return true;
    });
  }
}

// The cursor at a random cell, with a random colour.
void ToRandomCell(std::mt19937& random) {
  CursorX = 1 + static_cast<int>(random() % 48);
  CursorY = 1 + static_cast<int>(random() % 32);
  CurrentColor = static_cast<int>(random() % 16);
}

// The processor time of `rounds` plots at random cells, each recorded as a step.
std::vector<double> TimePlots(std::mt19937& random, int rounds) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    ToRandomCell(random);
    PlotCell();
    const double t0 = CpuMs();
    RecordStep("Plot");
    times.push_back(CpuMs() - t0);
  }
  return times;
}

// The key's own work of a plot step without a journal: the plot and its step.
std::vector<double> TimePlotKeys(std::mt19937& random, int rounds) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    ToRandomCell(random);
    const double t0 = CpuMs();
    PlotCell();
    RecordStep("Plot");
    times.push_back(CpuMs() - t0);
  }
  return times;
}

// The bytes a one-pixel plot's step adds to the journal, plot by plot.
std::vector<double> PlotRecordBytes(std::mt19937& random, int rounds) {
  std::vector<double> sizes;
  for (int i = 0; i < rounds; ++i) {
    const auto before = fs::file_size(JournalPath());
    (void)TimePlots(random, 1);
    sizes.push_back(static_cast<double>(fs::file_size(JournalPath()) - before));
  }
  return sizes;
}

std::vector<double> TimeWipes(int rounds) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    KeyboardPush("y");
    WipeAllPages();
    const double t0 = CpuMs();
    RecordStep("Wipe All Pages");
    times.push_back(CpuMs() - t0);
    UndoStep();
  }
  return times;
}

void StartJournal(const fs::path& dir) {
  fs::remove_all(dir);
  JournalUseFolder(dir.string());
  JournalStart();
}

void StopJournal() {
  JournalEndOnQuit();
  JournalUseFolder("");
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / ("pixmora-journal-bench-" + std::to_string(::getpid()));
  std::mt19937 random(1);
  StartEditorWithHistory();
  const double plotOff = Median(TimePlots(random, 2000));
  const double plotKey = Median(TimePlotKeys(random, 2000));
  StartJournal(dir);
  const double plotOn = Median(TimePlots(random, 2000));
  // Fewer than four snapshots' worth, so that no fresh log starts among them.
  const std::vector<double> recordBytes = PlotRecordBytes(random, 200);
  StopJournal();

  FillPagesWithNoise(random);
  ResetHistory();
  const double wipeOff = Median(TimeWipes(50));
  StartJournal(dir);
  const double wipeOn = Median(TimeWipes(50));
  StopJournal();

  StartEditorWithHistory();
  StartJournal(dir);
  (void)TimePlots(random, 10000);
  const double tenThousandKb = static_cast<double>(fs::file_size(JournalPath())) / 1024.0;
  StopJournal();

  // A full snapshot (every page full of pixels) and 100 steps after it.
  StartEditorWithHistory();
  FillPagesWithNoise(random);
  ResetHistory();
  StartJournal(dir);
  (void)TimePlots(random, 100);
  const std::vector<uint8_t> journal = ReadBytes(JournalPath());
  std::vector<double> restore;
  for (int i = 0; i < 20; ++i) {
    const double t0 = WallMs();
    JournalReplay replay = ReplayJournal(journal);
    InstallModel(replay.session->model);
    InstallHistory(std::move(replay.session->undo), std::move(replay.session->redo));
    restore.push_back(WallMs() - t0);
  }
  StopJournal();
  fs::remove_all(dir);

  std::printf("plot_journal_ms %.4f\nwipe_journal_ms %.4f\n", plotOn - plotOff, wipeOn - wipeOff);
  std::printf("plot_key_ms %.4f\nplot_journal_per_key %.2f\n", plotKey, (plotOn - plotOff) / plotKey);
  std::printf("plot_record_bytes %.0f\nplot_record_bytes_max %.0f\n", Median(recordBytes),
              *std::max_element(recordBytes.begin(), recordBytes.end()));
  std::printf("journal_10000_plots_kb %.0f\nrestore_288_frames_100_steps_ms %.2f\njournal_kb %.0f\n", tenThousandKb,
              Median(restore), static_cast<double>(journal.size()) / 1024.0);
  return 0;
}

// The session journal in the test process: what the writer leaves is replayed into the
// model as it stood after each record, a torn or damaged record keeps everything
// before it, and a journal that cannot be verified gives nothing.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/main_screen.h"
#include "core/state.h"
#include "editwin/draw_modes.h"
#include "editwin/plot.h"
#include "history/journal.h"
#include "history/delta.h"
#include "history/journal_bytes.h"
#include "history/journal_codec.h"
#include "history/journal_records.h"
#include "history/undo.h"
#include "palette/palette.h"
#include "platform/dos/dos_files.h"
#include "platform/ega/screen.h"
#include "storage/pages.h"
#include "unit/history/history_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

bool SameModel(const ModelImage& a, const ModelImage& b) {
  return a.editWindow == b.editWindow && a.preview == b.preview && a.pages == b.pages &&
         a.shownPage == b.shownPage && a.width == b.width && a.height == b.height && a.palette == b.palette;
}

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class JournalTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    dir_ = fs::temp_directory_path() / ("pixmora-journal-test-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    JournalUseFolder(dir_.string());
    JournalStart();
    ASSERT_TRUE(JournalIsRecording());
    Mark();
  }
  void TearDown() override {
    JournalEndOnQuit();
    JournalUseFolder("");
    fs::remove_all(dir_);
    MainScreenTest::TearDown();
  }

  // The model and undo count after the record just written, and where that record ends.
  void Mark() {
    models_.push_back(CommittedModel());
    undoCounts_.push_back(UndoStepCount());
    ends_.push_back(fs::file_size(JournalPath()));
  }

  // A session of every kind of record: steps, a page turn, an undo, a redo, a colour.
  void MakeSession() {
    PlotCell();
    RecordStep("Plot");
    Mark();
    NextPage();
    RecordStep("Next Page");
    Mark();
    ScreenSetPixel(3, 204, 9);
    RecordStep("Put Frame");
    Mark();
    UndoStep();
    Mark();
    RedoStep();
    Mark();
    CurrentColor = 4;
    RecordStep("Change");
    Mark();
    // A step that changes the palette carries it; the others leave it to the model.
    CurrentPalette[3] = 5;
    SetPaletteEntry(3, 5);
    RecordStep("New Palette");
    Mark();
    PlotCell();
    RecordStep("Plot");
    Mark();
  }

  // The replay must give the state after the last record that ends within `length`.
  void ExpectReplayOfPrefix(const Bytes& whole, size_t length) {
    const JournalReplay replay = ReplayJournal(std::span(whole).first(length));
    if (length < ends_[0]) {
      EXPECT_FALSE(replay.session) << "a journal cut at " << length << " has no whole snapshot";
      return;
    }
    ASSERT_TRUE(replay.session) << "cut at " << length << ": " << replay.refusal;
    size_t k = 0;
    while (k + 1 < ends_.size() && ends_[k + 1] <= length) ++k;
    EXPECT_TRUE(SameModel(replay.session->model, models_[k])) << "cut at " << length;
    EXPECT_EQ(replay.session->undo.size(), undoCounts_[k]) << "cut at " << length;
    EXPECT_EQ(replay.damagedLater, length != ends_[k]) << "cut at " << length;
    EXPECT_EQ(replay.unreadRecords, 0u) << "cut at " << length << ": a record cut off was never whole";
  }

  fs::path dir_;
  std::vector<ModelImage> models_;
  std::vector<size_t> undoCounts_;
  std::vector<size_t> ends_;
};

// The whole journal gives the session as it stands: model, settings, both lists.
TEST_F(JournalTest, ReplayGivesTheSessionAsItStands) {
  MakeSession();
  const JournalReplay replay = ReplayJournal(ReadBytes(JournalPath()));
  ASSERT_TRUE(replay.session) << replay.refusal;
  EXPECT_FALSE(replay.damagedLater);
  EXPECT_TRUE(SameModel(replay.session->model, CommittedModel()));
  EXPECT_EQ(replay.session->settings.color, 4);
  EXPECT_EQ(replay.session->settings.page, 2);
  ASSERT_EQ(replay.session->undo.size(), UndoStepCount());
  EXPECT_EQ(replay.session->undo.back().name, "Plot");
  EXPECT_EQ(replay.session->redo.size(), 0u);
}

// Cut anywhere: nothing before the first snapshot is whole, and after it the state of
// the last whole record (every byte of the log, and a stride through the snapshot).
TEST_F(JournalTest, ACutAtAnyByteKeepsTheWholeRecordsBeforeIt) {
  MakeSession();
  const Bytes whole = ReadBytes(JournalPath());
  for (size_t length = 0; length < ends_[0]; length += 4099) ExpectReplayOfPrefix(whole, length);
  for (size_t length = ends_[0] - 16; length <= whole.size(); ++length) ExpectReplayOfPrefix(whole, length);
}

// A flipped byte in a later record keeps the records before it; in the header or the
// first snapshot it leaves nothing to offer.
TEST_F(JournalTest, AFlippedByteKeepsTheRecordsBeforeIt) {
  MakeSession();
  const Bytes whole = ReadBytes(JournalPath());
  for (size_t k = 0; k + 1 < ends_.size(); ++k) {
    for (size_t at : {ends_[k], (ends_[k] + ends_[k + 1]) / 2, ends_[k + 1] - 1}) {
      Bytes damaged = whole;
      damaged[at] ^= 0x20;
      const JournalReplay replay = ReplayJournal(damaged);
      ASSERT_TRUE(replay.session) << "flip at " << at;
      EXPECT_TRUE(replay.damagedLater);
      EXPECT_TRUE(SameModel(replay.session->model, models_[k])) << "flip at " << at;
      EXPECT_EQ(replay.unreadRecords, ends_.size() - 1 - k) << "flip at " << at << ": it and every record after it";
    }
  }
  for (size_t at : {size_t{3}, size_t{40}, ends_[0] / 2}) {
    Bytes damaged = whole;
    damaged[at] ^= 0x01;
    EXPECT_FALSE(ReplayJournal(damaged).session) << "flip at " << at;
  }
}

// A journal of another version, or that is no journal at all, is refused with a reason.
TEST_F(JournalTest, OtherVersionsAndOtherFilesAreRefused) {
  Bytes other;
  AppendJournalRecord(other, JournalRecordType::Header, Bytes{1, 2, 3});
  EXPECT_FALSE(ReplayJournal(other).session);
  Bytes header = EncodeJournalHeader();
  header[header.size() - 1] ^= 0x07;  // the last letter of the version
  Bytes later;
  AppendJournalRecord(later, JournalRecordType::Header, header);
  const Bytes whole = ReadBytes(JournalPath());
  const Bytes afterHeader(whole.begin() + static_cast<long>(13 + EncodeJournalHeader().size()), whole.end());
  later.insert(later.end(), afterHeader.begin(), afterHeader.end());
  const JournalReplay replay = ReplayJournal(later);
  EXPECT_FALSE(replay.session);
  EXPECT_NE(replay.refusal.find("another version"), std::string::npos) << replay.refusal;
  EXPECT_EQ(ReplayJournal({}).refusal, "empty");

  // Another journal format is named as such, with the version that wrote it.
  ByteWriter format;
  format.Text("pixmora session journal");
  format.U32(99);
  format.Text("9.9.9");
  Bytes start;
  AppendJournalRecord(start, JournalRecordType::Header, format.Out());
  std::string refusal;
  EXPECT_EQ(CheckJournalHeader(start, refusal), JournalHeader::OtherPixmora);
  EXPECT_EQ(refusal, "written by pixmora 9.9.9 in journal format 99 (this pixmora reads format 2)");
}

// Writing fails (a file-size limit here, as a full disk): the journal stops but stays
// locked, so no other editor is offered this one's work; a save that finds room starts
// it afresh, and Quit removes what it left.
TEST_F(JournalTest, AStoppedJournalKeepsItsLockUntilQuit) {
  DosIgnoreFileSizeSignal();
  rlimit was{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
  rlimit small = was;
  small.rlim_cur = fs::file_size(JournalPath()) + 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  for (int k = 0; k < 4 && JournalIsRecording(); ++k) MakeSession();
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &was), 0);
  ASSERT_TRUE(JournalHasStopped());
  const std::string path = JournalPath();
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the lock is held while the editor runs";
  ::close(fd);

  JournalAfterSave();
  ASSERT_TRUE(JournalIsRecording());
  const JournalReplay replay = ReplayJournal(ReadBytes(JournalPath()));
  ASSERT_TRUE(replay.session);
  EXPECT_TRUE(SameModel(replay.session->model, CommittedModel()));
  JournalEndOnQuit();
  EXPECT_FALSE(fs::exists(path));
}

// A step's record holds only the bytes that change, whatever their pattern, and never
// more than the memory the history counts for the step (the journal's largest size
// rests on that); replayed, it changes the edit window exactly as the step did.
TEST_F(JournalTest, AStepRecordIsLeanForEveryPatternOfChange) {
  struct Pattern {
    const char* name;
    size_t stride, length;  // `length` changed bytes every `stride`
  };
  const Pattern patterns[] = {{"every byte", 1, 1}, {"every other byte", 2, 1}, {"one in eight", 8, 1},
                              {"one in nine", 9, 1}, {"cells' rows", 290, 6},   {"long stretches", 1000, 300}};
  const ModelImage start = CommittedModel();
  for (const Pattern& p : patterns) {
    std::vector<uint8_t> before = start.editWindow, after = before;
    for (size_t at = 0; at + p.length <= after.size(); at += p.stride) {
      for (size_t k = 0; k < p.length; ++k) after[at + k] ^= static_cast<uint8_t>(1 + (at + k) % 15);
    }
    HistoryStep step{"Plot", {}, 0};
    step.change.pageBefore = step.change.pageAfter = start.shownPage;
    step.change.widthBefore = step.change.widthAfter = start.width;
    step.change.heightBefore = step.change.heightAfter = start.height;
    step.change.paletteBefore = step.change.paletteAfter = start.palette;
    step.change.places.push_back({ModelPlace::EditWindow, 0, TakeXorDelta(before, after)});
    JournalSettings settings;
    settings.page = start.shownPage;
    Bytes records;
    AppendJournalRecord(records, JournalRecordType::Step, EncodeJournalStep(step, 1, settings, 0));
    EXPECT_LE(records.size(), StepBytes(step) + 64) << p.name;

    JournalSession session{settings, 0, start, {}, {}};
    const ParsedRecords parsed = ParseJournalRecords(records);
    ASSERT_EQ(ReplayJournalRecords(session, parsed.records), 1u) << p.name;
    EXPECT_EQ(session.model.editWindow, after) << p.name;
  }
}

// Undo after a restore takes back the restored steps in order.
TEST_F(JournalTest, RestoredStepsUndoInOrder) {
  MakeSession();
  JournalReplay replay = ReplayJournal(ReadBytes(JournalPath()));
  ASSERT_TRUE(replay.session);
  ResetHistory();
  InstallModel(replay.session->model);
  InstallHistory(std::move(replay.session->undo), std::move(replay.session->redo));
  // models_: 0 start, 1 plot, 2 page turn, 3 put, 4 undo, 5 redo, 6 colour, 7 palette, 8 plot
  UndoStep();
  EXPECT_TRUE(SameModel(CommittedModel(), models_[7]));
  UndoStep();
  EXPECT_TRUE(SameModel(CommittedModel(), models_[6])) << "the palette as it was";
  UndoStep();
  EXPECT_TRUE(SameModel(CommittedModel(), models_[2]));
  UndoStep();
  EXPECT_TRUE(SameModel(CommittedModel(), models_[0]));
  UndoStep();
  EXPECT_EQ(UndoStepCount(), 0u);
}

}  // namespace

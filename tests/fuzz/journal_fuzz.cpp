// Feeds arbitrary bytes to the session journal's replay, as a start does with a journal
// it finds. The first byte chooses: 0, the bytes are a whole journal (header, first
// snapshot, records); else they are the records after a snapshot, replayed into a
// session of the editor's start. Whatever is taken must keep the model's sizes and a
// history within its limits.
#include <cstdint>
#include <span>

#include "core/layout.h"
#include "history/journal_codec.h"
#include "history/journal_records.h"
#include "history/undo.h"

namespace {

JournalSession gStart;
JournalSession gSession;

bool IsWhole(const JournalSession& s) {
  if (s.model.editWindow.size() != EditWindowBytes() || s.model.preview.size() != PreviewBytes()) return false;
  for (int page = 1; page <= 6; ++page) {
    if (s.model.pages[static_cast<size_t>(page)].size() != StoragePageWords()) return false;
  }
  return s.undo.size() <= kMaxHistorySteps && s.settings.page == s.model.shownPage &&
         s.model.width >= 1 && s.model.width <= kMaxFrameWidth;
}

// Puts back only what a replay changed: the pages it wrote and the lists.
void ResetSession() {
  if (gSession.model.editWindow != gStart.model.editWindow) gSession.model.editWindow = gStart.model.editWindow;
  if (gSession.model.preview != gStart.model.preview) gSession.model.preview = gStart.model.preview;
  for (size_t page = 1; page <= 6; ++page) {
    if (gSession.model.pages[page] != gStart.model.pages[page]) gSession.model.pages[page] = gStart.model.pages[page];
  }
  gSession.model.shownPage = gStart.model.shownPage;
  gSession.model.width = gStart.model.width;
  gSession.model.height = gStart.model.height;
  gSession.model.palette = gStart.model.palette;
  gSession.settings = gStart.settings;
  gSession.undo.clear();
  gSession.redo.clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gStart.model.editWindow.assign(EditWindowBytes(), 0);
  gStart.model.preview.assign(PreviewBytes(), 0);
  for (size_t page = 1; page <= 6; ++page) gStart.model.pages[page].assign(StoragePageWords(), 0);
  gStart.model.width = kMaxFrameWidth;
  gStart.model.height = kMaxFrameHeight;
  gStart.model.palette.kept = {0};
  gSession = gStart;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  if (data[0] == 0) {
    const JournalReplay replay = ReplayJournal(bytes);
    if (replay.session && !IsWhole(*replay.session)) __builtin_trap();
    return 0;
  }
  const ParsedRecords parsed = ParseJournalRecords(bytes);
  if (ReplayJournalRecords(gSession, parsed.records) == 0) return 0;  // the session is untouched
  if (!IsWhole(gSession)) __builtin_trap();
  ResetSession();
  return 0;
}

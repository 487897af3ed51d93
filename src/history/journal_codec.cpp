// Encoding and checked decoding of the journal's records, and the replay of a journal.
#include "history/journal_codec.h"

#include <utility>

#include "core/layout.h"
#include "history/journal_bytes.h"
#include "history/journal_records.h"

namespace {

constexpr std::string_view kJournalMagic = "pixmora session journal";
constexpr uint32_t kJournalFormat = 1;
constexpr std::string_view kProgramVersion = PIXMORA_VERSION;
constexpr size_t kMaxPlaces = 2 + kStoragePages;
constexpr size_t kMaxKeptValues = 16;
// A snapshot's bytes beside its model: the settings, the palette, the counts of steps.
constexpr size_t kSnapshotSlackBytes = 4096;
// What a step's record holds beyond the memory the history counts for it (its name's
// count, the palette written out, the counts of runs): far less than this.
constexpr size_t kStepSlackBytes = 1024;
constexpr size_t kFrameBytes = 13;

size_t ModelBytes() { return EditWindowBytes() + PreviewBytes() + 2 * kStoragePages * StoragePageWords(); }

// --- writing ---

void PutPalette(ByteWriter& w, const PaletteState& p) {
  for (int16_t v : p.current) w.U16(static_cast<uint16_t>(v));
  for (int v : p.registers) w.U8(static_cast<uint32_t>(v));
  w.U8(static_cast<uint32_t>(p.kept.size()));
  for (int v : p.kept) w.U32(static_cast<uint32_t>(v));
}

void PutSettings(ByteWriter& w, const JournalSettings& s) {
  w.U8(static_cast<uint32_t>(s.drawMode));
  w.U8(static_cast<uint32_t>(s.color));
  w.U8(static_cast<uint32_t>(s.cursorX));
  w.U8(static_cast<uint32_t>(s.cursorY));
  w.U8(static_cast<uint32_t>(s.page));
  w.I64(s.wallSeconds);
}

void PutDelta(ByteWriter& w, const XorDelta& d) {
  w.U32(static_cast<uint32_t>(d.runs.size()));
  for (const XorDelta::Run& run : d.runs) {
    w.U32(run.offset);
    w.U32(run.length);
  }
  w.Blob(d.bytes);
}

void PutChange(ByteWriter& w, const ModelChange& c) {
  for (int v : {c.pageBefore, c.pageAfter, c.widthBefore, c.heightBefore, c.widthAfter, c.heightAfter}) {
    w.U8(static_cast<uint32_t>(v));
  }
  // Most steps leave the palette alone: it is then written once.
  const bool samePalette = c.paletteBefore == c.paletteAfter;
  w.U8(samePalette ? 1 : 0);
  PutPalette(w, c.paletteBefore);
  if (!samePalette) PutPalette(w, c.paletteAfter);
  w.U8(static_cast<uint32_t>(c.places.size()));
  for (const PlaceChange& pc : c.places) {
    w.U8(static_cast<uint32_t>(pc.place));
    w.U8(static_cast<uint32_t>(pc.page));
    PutDelta(w, pc.delta);
  }
}

void PutStep(ByteWriter& w, const HistoryStep& step) {
  w.Text(step.name);
  PutChange(w, step.change);
}

void PutModel(ByteWriter& w, const ModelImage& m) {
  w.Bytes(m.editWindow);
  w.Bytes(m.preview);
  for (int page = 1; page <= kStoragePages; ++page) {
    for (uint16_t word : m.pages[static_cast<size_t>(page)]) w.U16(word);
  }
  for (int v : {m.shownPage, m.width, m.height}) w.U8(static_cast<uint32_t>(v));
  PutPalette(w, m.palette);
}

// --- reading: every value is checked against what the editor could have made ---

bool IsPage(int v) { return v >= 1 && v <= kStoragePages; }

int GetInt(ByteReader& r, int low, int high) {
  const int v = static_cast<int>(r.U8());
  if (v < low || v > high) r.Fail();
  return v;
}

PaletteState GetPalette(ByteReader& r) {
  PaletteState p;
  for (int16_t& v : p.current) v = static_cast<int16_t>(r.U16());
  for (int& v : p.registers) v = GetInt(r, 0, 63);
  const size_t kept = r.U8();
  if (kept > kMaxKeptValues) r.Fail();
  for (size_t k = 0; k < kept && !r.Failed(); ++k) p.kept.push_back(static_cast<int>(r.U32()));
  return p;
}

JournalSettings GetSettings(ByteReader& r) {
  JournalSettings s;
  s.drawMode = GetInt(r, 0, 2);
  s.color = GetInt(r, 0, 15);
  s.cursorX = GetInt(r, 1, kMaxFrameWidth);
  s.cursorY = GetInt(r, 1, kMaxFrameHeight);
  s.page = GetInt(r, 1, kStoragePages);
  s.wallSeconds = r.I64();
  return s;
}

size_t PlaceBytes(ModelPlace place) {
  switch (place) {
    case ModelPlace::EditWindow: return EditWindowBytes();
    case ModelPlace::Preview: return PreviewBytes();
    case ModelPlace::Page: return 2 * StoragePageWords();
  }
  return 0;
}

// A delta whose runs lie in order inside a buffer of `size` bytes.
XorDelta GetDelta(ByteReader& r, size_t size) {
  XorDelta d;
  const size_t runs = r.U32();
  if (runs > size) r.Fail();
  size_t total = 0, end = 0;
  for (size_t k = 0; k < runs && !r.Failed(); ++k) {
    const uint32_t offset = r.U32(), length = r.U32();
    if (offset < end || length == 0 || length > size - offset) r.Fail();
    end = static_cast<size_t>(offset) + length;
    total += length;
    d.runs.push_back({offset, length});
  }
  const std::span<const uint8_t> bytes = r.Blob();
  if (bytes.size() != total) r.Fail();
  d.bytes.assign(bytes.begin(), bytes.end());
  return d;
}

PlaceChange GetPlace(ByteReader& r) {
  PlaceChange pc{ModelPlace::EditWindow, 0, {}};
  pc.place = static_cast<ModelPlace>(GetInt(r, 0, static_cast<int>(ModelPlace::Page)));
  pc.page = GetInt(r, 0, kStoragePages);
  if ((pc.place == ModelPlace::Page) != IsPage(pc.page)) r.Fail();
  if (!r.Failed()) pc.delta = GetDelta(r, PlaceBytes(pc.place));
  return pc;
}

ModelChange GetChange(ByteReader& r) {
  ModelChange c;
  c.pageBefore = GetInt(r, 1, kStoragePages);
  c.pageAfter = GetInt(r, 1, kStoragePages);
  c.widthBefore = GetInt(r, 1, kMaxFrameWidth);
  c.heightBefore = GetInt(r, 1, kMaxFrameHeight);
  c.widthAfter = GetInt(r, 1, kMaxFrameWidth);
  c.heightAfter = GetInt(r, 1, kMaxFrameHeight);
  const uint32_t samePalette = r.U8();
  if (samePalette > 1) r.Fail();
  c.paletteBefore = GetPalette(r);
  c.paletteAfter = samePalette == 1 ? c.paletteBefore : GetPalette(r);
  const size_t places = r.U8();
  if (places > kMaxPlaces) r.Fail();
  for (size_t k = 0; k < places && !r.Failed(); ++k) c.places.push_back(GetPlace(r));
  return c;
}

HistoryStep GetStep(ByteReader& r) {
  HistoryStep step;
  step.name = r.Text();
  if (step.name.size() > 64) r.Fail();
  if (!r.Failed()) step.change = GetChange(r);
  return step;
}

ModelImage GetModel(ByteReader& r) {
  ModelImage m;
  const std::span<const uint8_t> edit = r.Bytes(EditWindowBytes());
  m.editWindow.assign(edit.begin(), edit.end());
  const std::span<const uint8_t> preview = r.Bytes(PreviewBytes());
  m.preview.assign(preview.begin(), preview.end());
  for (int page = 1; page <= kStoragePages && !r.Failed(); ++page) {
    std::vector<uint16_t>& words = m.pages[static_cast<size_t>(page)];
    words.resize(StoragePageWords());
    for (uint16_t& word : words) word = static_cast<uint16_t>(r.U16());
  }
  m.shownPage = GetInt(r, 1, kStoragePages);
  m.width = GetInt(r, 1, kMaxFrameWidth);
  m.height = GetInt(r, 1, kMaxFrameHeight);
  m.palette = GetPalette(r);
  return m;
}

template <typename Steps>
void GetSteps(ByteReader& r, Steps& steps) {
  const size_t count = r.U32();
  if (count > kMaxHistorySteps) r.Fail();
  for (size_t k = 0; k < count && !r.Failed(); ++k) steps.push_back(GetStep(r));
}

// --- replay ---

std::optional<JournalSession> DecodeSnapshot(std::span<const uint8_t> payload) {
  ByteReader r(payload);
  JournalSession s;
  s.settings = GetSettings(r);
  s.model = GetModel(r);
  GetSteps(r, s.undo);
  GetSteps(r, s.redo);
  if (!r.EndedWhole() || s.settings.page != s.model.shownPage) return std::nullopt;
  return s;
}

// At most `limit` printable characters of a text read from a file, for a message.
std::string Printable(const std::string& text, size_t limit) {
  std::string out;
  for (char c : text.substr(0, limit)) out += c >= ' ' && c <= '~' ? c : '?';
  return out;
}

JournalHeader ReadHeader(std::span<const uint8_t> payload, std::string& refusal) {
  ByteReader r(payload);
  const std::string magic = r.Text();
  const uint32_t format = r.U32();
  const std::string version = r.Text();
  if (!r.EndedWhole() || magic != kJournalMagic) {
    refusal = "not a session journal";
    return JournalHeader::NotAJournal;
  }
  if (format != kJournalFormat) {
    refusal = "written by pixmora " + Printable(version, 20) + " in journal format " + std::to_string(format) +
              " (this pixmora reads format " + std::to_string(kJournalFormat) + ")";
    return JournalHeader::OtherPixmora;
  }
  if (version != kProgramVersion) {
    refusal = "written by another version of pixmora (" + Printable(version, 20) + ", this is " +
              std::string(kProgramVersion) + ")";
    return JournalHeader::OtherPixmora;
  }
  return JournalHeader::Ours;
}

// Each record is decoded and checked whole before it changes the session, so that a
// bad record leaves the session as the records before it made it.
bool ApplyStepRecord(JournalSession& s, std::span<const uint8_t> payload) {
  ByteReader r(payload);
  HistoryStep step = GetStep(r);
  const size_t undoCount = r.U32();
  const JournalSettings settings = GetSettings(r);
  if (!r.EndedWhole() || undoCount == 0 || undoCount > s.undo.size() + 1) return false;
  if (settings.page != step.change.pageAfter) return false;
  if (!ApplyChangeToImage(s.model, step.change, true)) return false;
  s.redo.clear();
  s.undo.push_back(std::move(step));
  while (s.undo.size() > undoCount) s.undo.pop_front();
  s.settings = settings;
  return true;
}

// Moves the last step of `from` to `to`, taking the model through it.
template <typename From, typename To>
bool MoveLastStep(JournalSession& s, From& from, To& to, bool forward, const JournalSettings& settings) {
  if (from.empty()) return false;
  const ModelChange& change = from.back().change;
  if (settings.page != (forward ? change.pageAfter : change.pageBefore)) return false;
  if (!ApplyChangeToImage(s.model, change, forward)) return false;
  to.push_back(std::move(from.back()));
  from.pop_back();
  s.settings = settings;
  return true;
}

bool ApplyUndoRecord(JournalSession& s, std::span<const uint8_t> payload, bool redo) {
  ByteReader r(payload);
  const JournalSettings settings = GetSettings(r);
  if (!r.EndedWhole()) return false;
  return redo ? MoveLastStep(s, s.redo, s.undo, true, settings) : MoveLastStep(s, s.undo, s.redo, false, settings);
}

bool ApplySettingsRecord(JournalSession& s, std::span<const uint8_t> payload) {
  ByteReader r(payload);
  const JournalSettings settings = GetSettings(r);
  if (!r.EndedWhole()) return false;
  // A page turn shows another page of the same model.
  s.settings = settings;
  s.model.shownPage = settings.page;
  return true;
}

bool ApplyRecord(JournalSession& s, const JournalRecord& record) {
  switch (record.type) {
    case JournalRecordType::Step: return ApplyStepRecord(s, record.payload);
    case JournalRecordType::Undo: return ApplyUndoRecord(s, record.payload, false);
    case JournalRecordType::Redo: return ApplyUndoRecord(s, record.payload, true);
    case JournalRecordType::State: return ApplySettingsRecord(s, record.payload);
    case JournalRecordType::Snapshot:
      if (std::optional<JournalSession> next = DecodeSnapshot(record.payload)) {
        s = std::move(*next);
        return true;
      }
      return false;
    case JournalRecordType::Header: return false;
  }
  return false;
}

}  // namespace

std::vector<uint8_t> EncodeJournalHeader() {
  ByteWriter w;
  w.Text(kJournalMagic);
  w.U32(kJournalFormat);
  w.Text(kProgramVersion);
  return std::move(w.Out());
}

std::vector<uint8_t> EncodeJournalSnapshot(const JournalSettings& settings, const ModelImage& model,
                                           const std::deque<HistoryStep>& undo, std::span<const HistoryStep> redo) {
  ByteWriter w;
  // Room for the model at once: grown by doubling, a third of a megabyte would be
  // copied on the way and held twice at the end.
  w.Out().reserve(ModelBytes() + kSnapshotSlackBytes);
  PutSettings(w, settings);
  PutModel(w, model);
  w.U32(static_cast<uint32_t>(undo.size()));
  for (const HistoryStep& step : undo) PutStep(w, step);
  w.U32(static_cast<uint32_t>(redo.size()));
  for (const HistoryStep& step : redo) PutStep(w, step);
  return std::move(w.Out());
}

std::vector<uint8_t> EncodeJournalStep(const HistoryStep& step, size_t undoCount, const JournalSettings& settings) {
  ByteWriter w;
  PutStep(w, step);
  w.U32(static_cast<uint32_t>(undoCount));
  PutSettings(w, settings);
  return std::move(w.Out());
}

std::vector<uint8_t> EncodeJournalSettings(const JournalSettings& settings) {
  ByteWriter w;
  PutSettings(w, settings);
  return std::move(w.Out());
}

size_t ReplayJournalRecords(JournalSession& session, std::span<const JournalRecord> records) {
  size_t taken = 0;
  while (taken < records.size() && ApplyRecord(session, records[taken])) ++taken;
  return taken;
}

JournalReplay ReplayJournal(std::span<const uint8_t> bytes) {
  JournalReplay replay;
  const ParsedRecords parsed = ParseJournalRecords(bytes);
  const std::vector<JournalRecord>& records = parsed.records;
  if (records.empty() || records[0].type != JournalRecordType::Header) {
    replay.refusal = bytes.empty() ? "empty" : "no whole header";
    return replay;
  }
  if (ReadHeader(records[0].payload, replay.refusal) != JournalHeader::Ours) return replay;
  std::optional<JournalSession> session;
  if (records.size() > 1 && records[1].type == JournalRecordType::Snapshot) session = DecodeSnapshot(records[1].payload);
  if (!session) {
    replay.refusal = "its first snapshot is damaged";
    return replay;
  }
  const std::span<const JournalRecord> later = std::span(records).subspan(2);
  const size_t taken = ReplayJournalRecords(*session, later);
  replay.damagedLater = parsed.damaged || taken < later.size();
  const size_t pastDamage = parsed.damaged ? CountRecordsPastDamage(bytes, parsed.wholeBytes + 1) : 0;
  // A record cut off by the end of the file was never whole; any other bad bytes were.
  const size_t badRecord = parsed.damaged && (!parsed.torn || pastDamage > 0) ? 1 : 0;
  replay.unreadRecords = later.size() - taken + badRecord + pastDamage;
  replay.session = std::move(session);
  return replay;
}

JournalHeader CheckJournalHeader(std::span<const uint8_t> start, std::string& refusal) {
  const ParsedRecords parsed = ParseJournalRecords(start);
  if (parsed.records.empty() || parsed.records[0].type != JournalRecordType::Header) {
    refusal = start.empty() ? "empty" : "not a session journal";
    return JournalHeader::NotAJournal;
  }
  return ReadHeader(parsed.records[0].payload, refusal);
}

size_t LargestJournalBytes(size_t snapshotsPerLog) {
  const size_t history = kMaxHistoryBytes + 2 * kMaxHistorySteps * kStepSlackBytes;
  const size_t snapshot = kFrameBytes + ModelBytes() + kSnapshotSlackBytes + history;
  const size_t step = kFrameBytes + kMaxHistoryBytes + kStepSlackBytes;
  return kJournalHeaderBytes + (1 + snapshotsPerLog) * snapshot + step;
}

// Encoding and checked decoding of the journal's records, and the replay of a journal.
#include "history/journal_codec.h"

#include <algorithm>
#include <utility>

#include "core/layout.h"
#include "history/journal_bytes.h"
#include "history/journal_records.h"

namespace {

constexpr std::string_view kJournalMagic = "pixmora session journal";
constexpr uint32_t kJournalFormat = 2;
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
  // The sign survives the trip: -1 is written as the bytes FF FF, and GetPalette's cast back to
  // int16_t makes it -1 again.
  for (int16_t v : p.current) w.U16(static_cast<uint16_t>(v));
  for (int v : p.registers) w.U8(static_cast<uint32_t>(v));
  w.U8(static_cast<uint32_t>(p.kept.size()));
  for (int v : p.kept) w.U32(static_cast<uint32_t>(v));
}

// The time as seconds after `base` (the journal's snapshot; 0 in the snapshot itself).
void PutSettings(ByteWriter& w, const JournalSettings& s, int64_t base) {
  w.U8(static_cast<uint32_t>(s.drawMode));
  w.U8(static_cast<uint32_t>(s.color));
  w.U8(static_cast<uint32_t>(s.cursorX));
  w.U8(static_cast<uint32_t>(s.cursorY));
  w.U8(static_cast<uint32_t>(s.page));
  w.SignedVar(s.wallSeconds - base);
}

// How a delta's stretch of changed bytes is written after its distance from the end of
// the one before and its length.
enum RunForm : uint32_t {
  kLiteral = 0,   // the bytes
  kUniform = 1,   // one value for every byte (a plotted cell's row)
  kRepeated = 2,  // one value, then how many more times the same stretch follows at the
                  // same distance (the rows of a cell, a rectangle)
};

// A stretch of the delta whose bytes all change (a zero byte of an XOR changes nothing).
struct Piece {
  size_t offset = 0, length = 0;
  std::span<const uint8_t> bytes;
  bool uniform = false;
};

// Zero bytes inside a stretch are written as they are unless this many or more follow
// one another: a new stretch costs up to 6 bytes of distance and length, so splitting
// only where it saves keeps a delta's record within the memory the history counts for
// it (the journal's largest size rests on that).
constexpr size_t kZerosToSplit = 8;

// The stretches of a delta without their zero bytes at either end, split where many
// zeros are; into `pieces`, which keeps its room from one step to the next.
void FindChangedPieces(const XorDelta& d, std::vector<Piece>& pieces) {
  pieces.clear();
  size_t at = 0;
  for (const XorDelta::Run& run : d.runs) {
    const std::span<const uint8_t> bytes = std::span(d.bytes).subspan(at, run.length);
    at += run.length;
    size_t k = 0;
    while (k < bytes.size()) {
      while (k < bytes.size() && bytes[k] == 0) ++k;
      if (k == bytes.size()) break;
      // The piece ends at its last non-zero byte before kZerosToSplit zeros (or the end).
      size_t end = k + 1, zeros = 0;
      for (size_t i = end; i < bytes.size() && zeros < kZerosToSplit; ++i) {
        zeros = bytes[i] == 0 ? zeros + 1 : 0;
        if (zeros == 0) end = i + 1;
      }
      Piece piece{run.offset + k, end - k, bytes.subspan(k, end - k)};
      piece.uniform = std::all_of(piece.bytes.begin(), piece.bytes.end(), [&](uint8_t b) { return b == piece.bytes[0]; });
      pieces.push_back(piece);
      k = end;
    }
  }
}

// How many pieces after pieces[k] repeat it: one value, one length, one distance.
size_t Repeats(std::span<const Piece> pieces, size_t k, size_t gap) {
  const Piece& p = pieces[k];
  size_t repeats = 0;
  while (p.uniform && k + repeats + 1 < pieces.size()) {
    const Piece& next = pieces[k + repeats + 1];
    const size_t before = pieces[k + repeats].offset + p.length;
    if (!next.uniform || next.length != p.length || next.bytes[0] != p.bytes[0] || next.offset - before != gap) break;
    ++repeats;
  }
  return repeats;
}

// Only the bytes that change, as stretches; a stretch of one value repeated at one
// distance (a plotted cell's rows in the edit window) is written once with its count.
void PutDelta(ByteWriter& w, const XorDelta& d) {
  static std::vector<Piece> pieces;  // a plot step's pieces, without an allocation each
  FindChangedPieces(d, pieces);
  size_t groups = 0;
  for (size_t k = 0, end = 0; k < pieces.size(); ++groups) {
    const size_t repeats = Repeats(pieces, k, pieces[k].offset - end);
    end = pieces[k + repeats].offset + pieces[k].length;
    k += repeats + 1;
  }
  w.Var(groups);
  for (size_t k = 0, end = 0; k < pieces.size();) {
    const Piece& p = pieces[k];
    const size_t gap = p.offset - end;
    const size_t repeats = Repeats(pieces, k, gap);
    const uint32_t form = repeats > 0 ? kRepeated : p.uniform ? kUniform : kLiteral;
    w.Var(gap);
    w.Var((static_cast<uint64_t>(p.length) << 2) | form);
    if (form == kLiteral) w.Bytes(p.bytes);
    else w.U8(p.bytes[0]);
    if (form == kRepeated) w.Var(repeats);
    end = pieces[k + repeats].offset + p.length;
    k += repeats + 1;
  }
}

constexpr uint32_t kSizeChanged = 1;     // the frame size follows, before and after
constexpr uint32_t kPaletteChanged = 2;  // the palette follows, before and after
constexpr uint32_t kPaletteOnce = 4;     // unchanged, the palette follows once

// A change written in a record (`lean`) leaves out what the model it applies to holds
// already: an unchanged frame size and palette. In a snapshot's history it is whole.
void PutChange(ByteWriter& w, const ModelChange& c, bool lean) {
  w.U8(static_cast<uint32_t>(c.pageBefore));
  w.U8(static_cast<uint32_t>(c.pageAfter));
  const bool sameSize = c.widthBefore == c.widthAfter && c.heightBefore == c.heightAfter;
  const bool samePalette = c.paletteBefore == c.paletteAfter;
  uint32_t flags = 0;
  if (!sameSize || !lean) flags |= kSizeChanged;
  if (!samePalette) flags |= kPaletteChanged;
  else if (!lean) flags |= kPaletteOnce;
  w.U8(flags);
  if ((flags & kSizeChanged) != 0) {
    for (int v : {c.widthBefore, c.heightBefore, c.widthAfter, c.heightAfter}) w.U8(static_cast<uint32_t>(v));
  }
  if ((flags & (kPaletteChanged | kPaletteOnce)) != 0) PutPalette(w, c.paletteBefore);
  if ((flags & kPaletteChanged) != 0) PutPalette(w, c.paletteAfter);
  w.U8(static_cast<uint32_t>(c.places.size()));
  for (const PlaceChange& pc : c.places) {
    w.U8(static_cast<uint32_t>(pc.place));
    w.U8(static_cast<uint32_t>(pc.page));
    PutDelta(w, pc.delta);
  }
}

void PutStep(ByteWriter& w, const HistoryStep& step, bool lean) {
  w.U8(static_cast<uint32_t>(step.name.size()));
  w.Bytes({reinterpret_cast<const uint8_t*>(step.name.data()), step.name.size()});
  PutChange(w, step.change, lean);
}

// The two windows and the pages are written without lengths. GetModel takes their sizes from the
// layout, so they must have exactly those sizes here. Pages count from 1, and slot 0 is not
// written.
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

// A value out of range is still returned, so callers must look at Failed() before they use it as a
// size, an index or an enumerator.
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
  // A count of 200 fails the reader here, and the loop below then does not run at all.
  if (kept > kMaxKeptValues) r.Fail();
  for (size_t k = 0; k < kept && !r.Failed(); ++k) p.kept.push_back(static_cast<int>(r.U32()));
  return p;
}

JournalSettings GetSettings(ByteReader& r, int64_t base) {
  JournalSettings s;
  s.drawMode = GetInt(r, 0, 2);
  s.color = GetInt(r, 0, 15);
  s.cursorX = GetInt(r, 1, kMaxFrameWidth);
  s.cursorY = GetInt(r, 1, kMaxFrameHeight);
  s.page = GetInt(r, 1, kStoragePages);
  s.wallSeconds = base + r.SignedVar();
  return s;
}

size_t PlaceBytes(ModelPlace place) {
  switch (place) {
    case ModelPlace::EditWindow: return EditWindowBytes();
    case ModelPlace::Preview: return PreviewBytes();
    case ModelPlace::Page: return 2 * StoragePageWords();
  }
  // Reached only by a value outside the enum; with a size of 0, GetDelta refuses a delta that has
  // runs.
  return 0;
}

// A delta whose runs lie in order inside a buffer of `size` bytes.
XorDelta GetDelta(ByteReader& r, size_t size) {
  XorDelta d;
  const uint64_t groups = r.Var();
  if (groups > size) r.Fail();
  size_t end = 0;
  for (uint64_t k = 0; k < groups && !r.Failed(); ++k) {
    const uint64_t gap = r.Var(), lengthAndForm = r.Var();
    const uint64_t length = lengthAndForm >> 2, form = lengthAndForm & 3;
    if (form > kRepeated || length == 0) r.Fail();
    const std::span<const uint8_t> literal = form == kLiteral ? r.Bytes(length) : std::span<const uint8_t>{};
    const uint8_t value = form == kLiteral ? 0 : static_cast<uint8_t>(r.U8());
    const uint64_t times = 1 + (form == kRepeated ? r.Var() : 0);
    for (uint64_t t = 0; t < times && !r.Failed(); ++t) {
      if (gap > size - end || length > size - end - gap) {
        r.Fail();
        break;
      }
      d.runs.push_back({static_cast<uint32_t>(end + gap), static_cast<uint32_t>(length)});
      if (form == kLiteral) d.bytes.insert(d.bytes.end(), literal.begin(), literal.end());
      else d.bytes.insert(d.bytes.end(), length, value);
      end += gap + length;
    }
  }
  return d;
}

PlaceChange GetPlace(ByteReader& r) {
  PlaceChange pc{ModelPlace::EditWindow, 0, {}};
  pc.place = static_cast<ModelPlace>(GetInt(r, 0, static_cast<int>(ModelPlace::Page)));
  pc.page = GetInt(r, 0, kStoragePages);
  // A storage page needs a number from 1 up, the edit window and the preview need 0: Page with 0
  // fails, and so does Preview with 1.
  if ((pc.place == ModelPlace::Page) != IsPage(pc.page)) r.Fail();
  // The delta's limit depends on the place, so it is read only once the place is known to be
  // valid.
  if (!r.Failed()) pc.delta = GetDelta(r, PlaceBytes(pc.place));
  return pc;
}

// A change as PutChange wrote it; what a lean one leaves out comes from `at`, the model
// it applies to (nothing for a change of a snapshot's history, which is whole).
ModelChange GetChange(ByteReader& r, const ModelImage* at) {
  ModelChange c;
  c.pageBefore = GetInt(r, 1, kStoragePages);
  c.pageAfter = GetInt(r, 1, kStoragePages);
  const uint32_t flags = r.U8();
  const bool whole = at == nullptr;
  if (flags > 7 || ((flags & kPaletteChanged) != 0 && (flags & kPaletteOnce) != 0)) r.Fail();
  if (whole && ((flags & kSizeChanged) == 0 || (flags & (kPaletteChanged | kPaletteOnce)) == 0)) r.Fail();
  if ((flags & kSizeChanged) != 0) {
    c.widthBefore = GetInt(r, 1, kMaxFrameWidth);
    c.heightBefore = GetInt(r, 1, kMaxFrameHeight);
    c.widthAfter = GetInt(r, 1, kMaxFrameWidth);
    c.heightAfter = GetInt(r, 1, kMaxFrameHeight);
  } else if (!whole) {
    c.widthBefore = c.widthAfter = at->width;
    c.heightBefore = c.heightAfter = at->height;
  }
  if ((flags & (kPaletteChanged | kPaletteOnce)) != 0) c.paletteBefore = GetPalette(r);
  else if (!whole) c.paletteBefore = at->palette;
  c.paletteAfter = (flags & kPaletteChanged) != 0 ? GetPalette(r) : c.paletteBefore;
  const size_t places = r.U8();
  if (places > kMaxPlaces) r.Fail();
  for (size_t k = 0; k < places && !r.Failed(); ++k) c.places.push_back(GetPlace(r));
  return c;
}

HistoryStep GetStep(ByteReader& r, const ModelImage* at) {
  HistoryStep step;
  const size_t length = r.U8();
  if (length > 64) r.Fail();
  const std::span<const uint8_t> name = r.Bytes(length);
  step.name.assign(reinterpret_cast<const char*>(name.data()), name.size());
  if (!r.Failed()) step.change = GetChange(r, at);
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
  const uint64_t count = r.Var();
  if (count > kMaxHistorySteps) r.Fail();
  for (uint64_t k = 0; k < count && !r.Failed(); ++k) steps.push_back(GetStep(r, nullptr));
}

// --- replay ---

std::optional<JournalSession> DecodeSnapshot(std::span<const uint8_t> payload) {
  ByteReader r(payload);
  JournalSession s;
  s.settings = GetSettings(r, 0);
  s.baseSeconds = s.settings.wallSeconds;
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
  HistoryStep step = GetStep(r, &s.model);
  const uint64_t undoCount = r.Var();
  const JournalSettings settings = GetSettings(r, s.baseSeconds);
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
  // For a step from page 1 to page 2, an undo must come with settings on page 1 and a redo with
  // settings on page 2.
  if (settings.page != (forward ? change.pageAfter : change.pageBefore)) return false;
  if (!ApplyChangeToImage(s.model, change, forward)) return false;
  // `change` refers into this step, so it must not be used from here on.
  to.push_back(std::move(from.back()));
  from.pop_back();
  s.settings = settings;
  return true;
}

bool ApplyUndoRecord(JournalSession& s, std::span<const uint8_t> payload, bool redo) {
  ByteReader r(payload);
  const JournalSettings settings = GetSettings(r, s.baseSeconds);
  if (!r.EndedWhole()) return false;
  return redo ? MoveLastStep(s, s.redo, s.undo, true, settings) : MoveLastStep(s, s.undo, s.redo, false, settings);
}

bool ApplySettingsRecord(JournalSession& s, std::span<const uint8_t> payload) {
  ByteReader r(payload);
  const JournalSettings settings = GetSettings(r, s.baseSeconds);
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
        // Replaces everything, both step lists included, and only after the new snapshot has
        // decoded whole.
        s = std::move(*next);
        return true;
      }
      return false;
    // A header is valid only as the first record, which ReplayJournal reads itself; a later one
    // ends the replay.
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
  // Out() returns a reference, so without the move the buffer would be copied into the result.
  return std::move(w.Out());
}

std::vector<uint8_t> EncodeJournalSnapshot(const JournalSettings& settings, const ModelImage& model,
                                           const std::deque<HistoryStep>& undo, std::span<const HistoryStep> redo) {
  ByteWriter w;
  // Room for the model at once: grown by doubling, a third of a megabyte would be
  // copied on the way and held twice at the end.
  w.Out().reserve(ModelBytes() + kSnapshotSlackBytes);
  PutSettings(w, settings, 0);
  PutModel(w, model);
  w.Var(undo.size());
  for (const HistoryStep& step : undo) PutStep(w, step, false);
  w.Var(redo.size());
  for (const HistoryStep& step : redo) PutStep(w, step, false);
  return std::move(w.Out());
}

std::vector<uint8_t> EncodeJournalStep(const HistoryStep& step, size_t undoCount, const JournalSettings& settings,
                                       int64_t baseSeconds) {
  ByteWriter w;
  w.Out().reserve(128);  // a plot's record, and most others, at once
  PutStep(w, step, true);
  w.Var(undoCount);
  PutSettings(w, settings, baseSeconds);
  return std::move(w.Out());
}

std::vector<uint8_t> EncodeJournalSettings(const JournalSettings& settings, int64_t baseSeconds) {
  ByteWriter w;
  PutSettings(w, settings, baseSeconds);
  return std::move(w.Out());
}

// A record makes sense only on the session its predecessors left, so a refused one ends the loop
// instead of being skipped. If the third of five is refused, the result is 2 and the session holds
// the first two.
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

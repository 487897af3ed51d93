// The restore offer at start and putting a journal's session back.
#include "history/restore.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "core/mouse.h"
#include "core/main_screen.h"
#include "core/state.h"
#include "editwin/colors.h"
#include "editwin/cursor.h"
#include "editwin/draw_modes.h"
#include "history/journal.h"
#include "history/journal_codec.h"
#include "history/journal_folder.h"
#include "platform/host/journal_file.h"
#include "ui/popup.h"

namespace {

std::string gNamedJournal;

struct Candidate {
  LockedFile file;  // held while it is offered, so no other editor takes it meanwhile
  JournalSession session;
  size_t unreadRecords = 0;
  // A journal of the state folder under the editor's own name: taken over on Yes, and
  // put aside on No unless --restore named it. Any other file is only read.
  bool ofTheFolder = false;
  bool named = false;  // by --restore
};

void Note(const std::string& path, const std::string& text) {
  std::fprintf(stderr, "pixmora: the session journal %s is not offered: %s\n", path.c_str(), text.c_str());
}

// The same for a file that stays where it is (the words in the format, whole, and not
// built piece by piece in the program's code, where lintian would read a cut word).
void NoteLeftInPlace(const std::string& path, const std::string& text) {
  std::fprintf(stderr, "pixmora: the session journal %s is not offered: %s; it is left where it is\n", path.c_str(),
               text.c_str());
}

// The journal at `path` when no editor holds it and it can be verified. Its size is
// checked before anything is read, and its header before the rest; a damaged journal
// of the editor's own is put aside, and any other file stays as it is.
std::optional<Candidate> TryCandidate(const std::string& path, bool ofTheFolder, bool named) {
  bool held = false;
  std::string reason;
  std::optional<LockedFile> file = LockedFile::OpenToRead(path, held, reason);
  if (!file) {
    if (!held) Note(path, "it cannot be read (" + reason + ")");
    return std::nullopt;
  }
  const int64_t size = file->Size();
  const size_t largest = JournalLargestFileBytes();
  if (size < 0 || static_cast<uint64_t>(size) > largest) {
    NoteLeftInPlace(path, "with " + std::to_string(size) + " bytes it is larger than any journal (" +
                              std::to_string(largest) + " bytes at most)");
    return std::nullopt;
  }
  const std::optional<std::vector<uint8_t>> start = file->ReadStart(kJournalHeaderBytes);
  std::string refusal = "it cannot be read";
  if (!start || CheckJournalHeader(*start, refusal) != JournalHeader::Ours) {
    NoteLeftInPlace(path, refusal);
    return std::nullopt;
  }
  const std::optional<std::vector<uint8_t>> bytes = file->ReadStart(largest);
  JournalReplay replay = bytes ? ReplayJournal(*bytes) : JournalReplay{std::nullopt, "it cannot be read", false, 0};
  if (!replay.session) {
    Note(path, replay.refusal);
    if (ofTheFolder && !named) PutJournalAside(path, Aside::Damaged);
    return std::nullopt;
  }
  return Candidate{std::move(*file), std::move(*replay.session), replay.unreadRecords, ofTheFolder, named};
}

// --restore FILE: any file, read only, unless it is a journal of the state folder.
std::optional<Candidate> NamedCandidate(const std::string& named) {
  const std::string path = JournalAbsolutePath(named);
  if (JournalEntryAt(path) == JournalEntry::Missing) {
    std::fprintf(stderr, "pixmora: --restore %s: there is no such file\n", named.c_str());
    return std::nullopt;
  }
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  const bool ofTheFolder =
      !JournalFolder().empty() && IsJournalName(BaseName(path)) && JournalSameFile(folder, JournalFolder());
  return TryCandidate(path, ofTheFolder, true);
}

std::optional<Candidate> FindCandidate(const std::string& named) {
  if (!named.empty()) return NamedCandidate(named);
  if (JournalFolder().empty()) return std::nullopt;
  RemoveLeftoverFreshFiles(JournalFolder());
  for (const std::string& path : JournalListFiles(JournalFolder(), ".journal")) {
    if (!IsJournalName(BaseName(path)) || IsKeptFromOffer(path)) continue;
    if (std::optional<Candidate> found = TryCandidate(path, true, false)) return found;
  }
  return std::nullopt;
}

bool AskToRestore(const Candidate& candidate) {
  OpenPopup();
  const std::string when = " from " + JournalLocalTime(candidate.session.settings.wallSeconds) + "?";
  PopupLine(2, " Restore unsaved work");
  PopupLine(3, when.c_str());
  if (candidate.unreadRecords > 0) {
    const size_t n = candidate.unreadRecords;
    const std::string lost = n == 1 ? " (the last step could" : " (the last " + std::to_string(n) + " steps could";
    PopupLine(4, lost.c_str());
    PopupLine(5, "  not be read)");
  }
  const bool yes = AskYes();
  ClosePopup();
  return yes;
}

// The main screen as the journal's last step left it. The cursor goes back where it
// was, beyond a frame made smaller too: the next key wraps it as it would have.
void InstallSession(JournalSession& session) {
  InstallModel(session.model);
  KeepStoredPointsInFrame();
  InstallHistory(std::move(session.undo), std::move(session.redo));
  const JournalSettings& s = session.settings;
  SelectColor(s.color);
  DrawMode = s.drawMode;
  CursorX = s.cursorX;
  CursorY = s.cursorY;
  ShowStatusLine();
  ShowCursorPosition();
  ShownDrawMode = DrawMode;
  ShowDrawMode();
}

// Yes: the session goes on in a journal of this editor. A journal of the state folder
// is replaced by it in one rename (a damaged one keeps a name in old/ first).
void TakeOver(Candidate& candidate) {
  InstallSession(candidate.session);
  const std::string path = candidate.file.Path();
  if (!candidate.ofTheFolder || (candidate.unreadRecords > 0 && !KeepDamagedJournal(path))) return JournalStart();
  JournalStartInPlaceOf(std::move(candidate.file));
}

}  // namespace

void NameJournalToOffer(const std::string& path) { gNamedJournal = path; }

void OfferRestoreAndStartJournal() {
  std::optional<Candidate> candidate = FindCandidate(gNamedJournal);
  if (!candidate) return JournalStart();
  if (AskToRestore(*candidate)) return TakeOver(*candidate);
  if (candidate->ofTheFolder && !candidate->named) {
    PutJournalAside(candidate->file.Path(), candidate->unreadRecords > 0 ? Aside::Damaged : Aside::AnsweredNo);
  }
  JournalStart();
}

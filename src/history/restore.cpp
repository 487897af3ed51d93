// The restore offer at start, putting a journal's session back, and the old/ folder.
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
#include "platform/host/journal_file.h"
#include "ui/popup.h"

namespace {

constexpr size_t kOldJournalsKept = 5;
constexpr const char* kJournalSuffix = ".journal";

std::string gNamedJournal;

struct Candidate {
  LockedFile file;  // held while it is offered, so no other editor takes it meanwhile
  JournalSession session;
};

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Moves a journal into old/ of the journal folder, keeping the newest few there.
void PutAside(const std::string& path) {
  if (JournalFolder().empty()) return;
  const std::string old = JournalFolder() + "/old";
  std::string reason;
  if (!JournalMakeFolder(old, reason)) return;
  if (path.rfind(old + "/", 0) != 0 && !JournalRename(path, old + "/" + BaseName(path))) return;
  const std::vector<std::string> kept = JournalListFiles(old, kJournalSuffix);
  for (size_t k = kOldJournalsKept; k < kept.size(); ++k) (void)JournalRemove(kept[k]);
  JournalSyncFolder(JournalFolder());
}

// The journal at `path` when no editor holds it and it can be verified; one that
// cannot is put aside with a note.
std::optional<Candidate> TryCandidate(const std::string& path) {
  std::optional<LockedFile> file = LockedFile::TryLockExisting(path);
  if (!file) return std::nullopt;
  const std::optional<std::vector<uint8_t>> bytes = file->ReadAll();
  JournalReplay replay = bytes ? ReplayJournal(*bytes) : JournalReplay{std::nullopt, "cannot be read", false};
  if (!replay.session) {
    std::fprintf(stderr, "pixmora: the session journal %s is not offered: %s\n", path.c_str(),
                 replay.refusal.c_str());
    PutAside(path);
    return std::nullopt;
  }
  return Candidate{std::move(*file), std::move(*replay.session)};
}

std::optional<Candidate> FindCandidate(const std::string& named) {
  if (!named.empty()) return TryCandidate(named);
  if (JournalFolder().empty()) return std::nullopt;
  for (const std::string& path : JournalListFiles(JournalFolder(), kJournalSuffix)) {
    if (std::optional<Candidate> found = TryCandidate(path)) return found;
  }
  return std::nullopt;
}

bool AskToRestore(const JournalSession& session) {
  OpenPopup();
  const std::string when = " from " + JournalLocalTime(session.settings.wallSeconds) + "?";
  PopupLine(2, " Restore unsaved work");
  PopupLine(3, when.c_str());
  const bool yes = AskYes();
  ClosePopup();
  return yes;
}

// The main screen as the journal's last step left it.
void InstallSession(JournalSession& session) {
  InstallModel(session.model);
  KeepStoredPointsInFrame();
  InstallHistory(std::move(session.undo), std::move(session.redo));
  const JournalSettings& s = session.settings;
  SelectColor(s.color);
  DrawMode = s.drawMode;
  CursorX = s.cursorX <= FrameWidth ? s.cursorX : 1;
  CursorY = s.cursorY <= FrameHeight ? s.cursorY : 1;
  ShowStatusLine();
  ShowCursorPosition();
  ShownDrawMode = DrawMode;
  ShowDrawMode();
}

}  // namespace

void NameJournalToOffer(const std::string& path) { gNamedJournal = path; }

void OfferRestoreAndStartJournal() {
  std::optional<Candidate> candidate = FindCandidate(gNamedJournal);
  if (!candidate) return JournalStart();
  const std::string path = candidate->file.Path();
  if (!AskToRestore(candidate->session)) {
    PutAside(path);
    return JournalStart();
  }
  InstallSession(candidate->session);
  // The restored work is in this editor's own journal before the old one goes.
  JournalStart();
  if (JournalIsRecording() && path.rfind(JournalFolder() + "/", 0) == 0) {
    (void)JournalRemove(path);
    JournalSyncFolder(JournalFolder());
  }
}

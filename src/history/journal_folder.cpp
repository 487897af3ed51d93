// The journals' folder: the editor's own files by name and header, old/ and its
// rotation, the list of journals kept from the offer, and leftovers of a death.
#include "history/journal_folder.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <optional>
#include <sstream>
#include <vector>

#include "history/journal.h"
#include "history/journal_codec.h"
#include "platform/cannot_fail.h"
#include "platform/host/journal_file.h"

namespace {

constexpr size_t kOldJournalsKept = 5;
constexpr const char* kJournalSuffix = ".journal";
constexpr const char* kDamagedSuffix = ".damaged.journal";
constexpr const char* kFreshSuffix = ".journal.new";
// Journals answered No that could not go into old/, with the stamp they had then.
constexpr const char* kKeptFromOfferFile = "not-offered";
constexpr size_t kKeptFromOfferMaxBytes = 64 * 1024;

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "pixmora-" DIGITS "-" DIGITS, then `suffix`.
bool HasJournalStem(const std::string& name, const std::string& suffix) {
  const std::string prefix = "pixmora-";
  if (name.rfind(prefix, 0) != 0 || !EndsWith(name, suffix)) return false;
  const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  const size_t dash = middle.find('-');
  if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size()) return false;
  for (size_t k = 0; k < middle.size(); ++k) {
    if (k != dash && (middle[k] < '0' || middle[k] > '9')) return false;
  }
  return true;
}

// A fresh file is the editor's when it begins with its header, or with a part of it
// (or nothing): its writer died before the header was whole.
bool IsStartOfOwnJournal(std::span<const uint8_t> start) {
  std::vector<uint8_t> header;
  AppendJournalRecord(header, JournalRecordType::Header, EncodeJournalHeader());
  if (start.size() < header.size()) return std::equal(start.begin(), start.end(), header.begin());
  std::string refusal;
  return CheckJournalHeader(start, refusal) == JournalHeader::Ours;
}

std::string OldFolder() { return JournalFolder() + "/old"; }

void Note(const std::string& path, const std::string& text) {
  std::fprintf(stderr, "pixmora: the session journal %s %s\n", path.c_str(), text.c_str());
}

// old/ as a folder of the editor's, made where it is missing; false with a line when a
// link, a plain file or anything else has that name.
bool UsableOldFolder() {
  const std::string old = OldFolder();
  std::string reason;
  switch (JournalEntryAt(old)) {
    case JournalEntry::Folder: return true;
    case JournalEntry::Missing:
      if (JournalMakeFolder(old, reason)) return true;
      std::fprintf(stderr, "pixmora: %s\n", reason.c_str());
      return false;
    case JournalEntry::Link: reason = "is a link"; break;
    default: reason = "is not a folder"; break;
  }
  std::fprintf(stderr, "pixmora: %s %s, so nothing is put aside there\n", old.c_str(), reason.c_str());
  return false;
}

std::string KeptFromOfferPath() { return JournalFolder() + "/" + kKeptFromOfferFile; }

// The list's entries, "NAME STAMP" a line, of journals that are still as they were.
std::vector<std::pair<std::string, std::string>> KeptFromOffer() {
  std::vector<std::pair<std::string, std::string>> kept;
  std::istringstream lines(JournalReadSmallFile(KeptFromOfferPath(), kKeptFromOfferMaxBytes));
  std::string name, size, time;
  while (lines >> name >> size >> time) {
    const std::string stamp = size + " " + time;
    if (IsJournalName(name) && JournalFileStamp(JournalFolder() + "/" + name) == stamp) kept.emplace_back(name, stamp);
  }
  return kept;
}

void KeepFromOffer(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> kept = KeptFromOffer();
  kept.emplace_back(BaseName(path), JournalFileStamp(path));
  std::string text;
  for (const auto& [name, stamp] : kept) text += name + " " + stamp + "\n";
  if (JournalWriteSmallFile(KeptFromOfferPath(), text)) {
    Note(path, "stays where it is and is not offered again until it changes");
  } else {
    Note(path, "stays where it is (it is offered again at the next start)");
  }
}

// Deletes the oldest whole journals answered No beyond the few kept. Only the editor's
// own: its name and header; damaged ones and anything else in old/ stay.
void RotateOldFolder() {
  size_t whole = 0;
  for (const std::string& path : JournalListFiles(OldFolder(), kJournalSuffix)) {
    if (!IsJournalName(BaseName(path))) continue;
    std::string refusal;
    if (!HasOwnJournalHeader(path, refusal)) {
      Note(path, "stays in old/: " + refusal);
      continue;
    }
    if (++whole <= kOldJournalsKept) continue;
    bool held = false;
    std::string reason;
    // One another editor is restoring from stays.
    if (LockedFile::OpenToRead(path, held, reason)) CannotFail(JournalRemove(path));
  }
}

}  // namespace

bool IsJournalName(const std::string& name) { return HasJournalStem(name, kJournalSuffix); }

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasOwnJournalHeader(const std::string& path, std::string& refusal) {
  bool held = false;
  std::string reason;
  std::optional<LockedFile> file = LockedFile::OpenToRead(path, held, reason);
  // A journal held by a running editor is one of the editor's.
  if (held) return true;
  if (!file) {
    refusal = "cannot be read: " + reason;
    return false;
  }
  const std::optional<std::vector<uint8_t>> start = file->ReadStart(kJournalHeaderBytes);
  if (!start) {
    refusal = "cannot be read";
    return false;
  }
  return CheckJournalHeader(*start, refusal) == JournalHeader::Ours;
}

void PutJournalAside(const std::string& path, Aside how) {
  if (!UsableOldFolder()) return KeepFromOffer(path);
  std::string name = BaseName(path);
  if (how == Aside::Damaged) name = name.substr(0, name.size() - std::string(kJournalSuffix).size()) + kDamagedSuffix;
  if (!JournalRenameNoReplace(path, OldFolder() + "/" + name)) return KeepFromOffer(path);
  if (how == Aside::Damaged) Note(path, "is kept in old/ as " + name);
  JournalSyncFolder(JournalFolder());
  if (how == Aside::AnsweredNo) RotateOldFolder();
}

bool KeepDamagedJournal(const std::string& path) {
  const std::string name = BaseName(path);
  const std::string kept =
      OldFolder() + "/" + name.substr(0, name.size() - std::string(kJournalSuffix).size()) + kDamagedSuffix;
  // A second name made before (by a restore that died) is the same file.
  if (UsableOldFolder() && (JournalLink(path, kept) || JournalSameFile(path, kept))) {
    JournalSyncFolder(OldFolder());
    Note(path, "is kept in old/ as " + BaseName(kept));
    return true;
  }
  KeepFromOffer(path);
  return false;
}

bool IsKeptFromOffer(const std::string& path) {
  const std::string name = BaseName(path);
  const std::string stamp = JournalFileStamp(path);
  for (const auto& [keptName, keptStamp] : KeptFromOffer()) {
    if (keptName == name && keptStamp == stamp) return true;
  }
  return false;
}

void RemoveLeftoverFreshFiles(const std::string& folder) {
  for (const std::string& path : JournalListFiles(folder, kFreshSuffix)) {
    if (!HasJournalStem(BaseName(path), kFreshSuffix)) continue;
    bool held = false;
    std::string reason;
    std::optional<LockedFile> file = LockedFile::OpenToRead(path, held, reason);
    if (!file) continue;
    const std::optional<std::vector<uint8_t>> start = file->ReadStart(kJournalHeaderBytes);
    if (start && IsStartOfOwnJournal(*start)) CannotFail(JournalRemove(path));
  }
}

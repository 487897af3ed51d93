// The state folder's files: which of them are the editor's own journals, putting them
// aside in old/ (answered No, or damaged), the few kept there, and the journals kept
// from the offer where old/ cannot take them. Nothing else in the folder is touched.
#pragma once

#include <string>

// Whether `name` is one the editor gives its journals: pixmora-SECONDS-PID.journal.
bool IsJournalName(const std::string& name);
std::string BaseName(const std::string& path);

// Whether the file at `path` begins with the header of this program's journals (the
// magic and the format); `refusal` says what it is otherwise.
bool HasOwnJournalHeader(const std::string& path, std::string& refusal);

enum class Aside {
  AnsweredNo,  // whole: among the newest few that old/ keeps
  Damaged,     // kept in old/ until someone removes it, under a name of its own
};
// Moves the editor's journal at `path` (in the state folder) into old/. Where old/ is
// no folder of the editor's (a link, a plain file) or cannot take it, the journal stays
// where it is, kept from the offer until it changes, and a line on stderr says why.
void PutJournalAside(const std::string& path, Aside how);
// A restore from a damaged journal: a second name for it in old/, which keeps it after
// the new journal takes its place. False where old/ cannot take it: it is then kept
// from the offer where it is.
[[nodiscard]] bool KeepDamagedJournal(const std::string& path);
// Whether the journal at `path` is kept from the offer and has not changed since.
bool IsKeptFromOffer(const std::string& path);
// Removes the fresh files (NAME.journal.new) of the editor's own journals that a death
// while a journal started its fresh file left, where no running editor holds them.
void RemoveLeftoverFreshFiles(const std::string& folder);

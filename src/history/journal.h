// The session journal: while the editor runs, every finished step reaches a file in
// the state folder before the next key is read, so that the next start can give the
// work back after any death of the editor. Quit answered yes removes it.
#pragma once

#include <cstddef>
#include <string>

#include "history/undo.h"
#include "platform/host/journal_file.h"

// The folder the journals live in; none (the default) keeps no journal.
void JournalUseFolder(const std::string& dir);
const std::string& JournalFolder();
// The default folder: $XDG_STATE_HOME/pixmora, else ~/.local/state/pixmora ("" when
// neither can be named).
std::string DefaultJournalFolder();

// Opens this editor's own journal with a whole snapshot of the session as it stands,
// and from then on records. Without a folder the editor goes on without a journal;
// when it cannot be written, one line on stderr and the message lines say why.
void JournalStart();
// The same for a restored session: the new journal takes the place (and the name) of
// the journal it was restored from in one rename, so that one of the two holds the
// session at every moment. When the new one cannot be written, the old one stays,
// held, as what this editor leaves.
void JournalStartInPlaceOf(LockedFile old);
[[nodiscard]] bool JournalIsRecording();
// Writing failed (a full disk): nothing more is kept until a fresh start succeeds.
[[nodiscard]] bool JournalHasStopped();
// The largest file a journal of this program grows to; anything larger is not one.
size_t JournalLargestFileBytes();
// The journal file of this editor ("" when none).
const std::string& JournalPath();

// What the undo history tells the journal.
void JournalNoteStep(const HistoryStep& step, size_t undoCount);
void JournalNoteUndo(bool redo);
// A change the history could not keep: the journal starts again from a fresh snapshot.
void JournalStartNewLog();
// After a key or click that made no step: a page turn, a colour or a mode is kept too.
void JournalNoteSettings();
// An input read found nothing: what is written reaches the disk after a second of rest.
void JournalIdle();
// After a save: a journal that stopped starts afresh if it now can (the save found
// room), else the message lines say again that the work is not kept.
void JournalAfterSave();
// The message lines say that the work is not kept, when the journal has stopped.
void JournalShowStoppedNote();
// Quit answered yes: the work was let go on purpose, and the journal goes with it
// (also what a journal that stopped left).
void JournalEndOnQuit();

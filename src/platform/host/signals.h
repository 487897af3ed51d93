// The signals that end the editor, held off while the session journal writes a record.
#pragma once

// SIGTERM and SIGHUP end the editor through `onEnd` once whatever the journal is
// writing is whole: `onEnd` runs in the signal handler when no write is under way,
// otherwise right after that write. It may only use async-signal-safe calls.
void JournalCatchEndSignals(void (*onEnd)(int signal));
// Brackets a write the end signals must not cut in half.
void JournalBeginWrite();
void JournalEndWrite();

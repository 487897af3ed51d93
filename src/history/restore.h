// Giving back unsaved work at start: the newest journal that no running editor holds
// is offered in the pop-up, restored on yes and put aside in old/ on no.
#pragma once

#include <string>

// The journal to offer instead of the newest in the journal folder (--restore FILE).
void NameJournalToOffer(const std::string& path);
// Offers the named journal, or else the newest in the journal folder, then starts this
// editor's own journal. Called once the main screen is up, before its first key.
void OfferRestoreAndStartJournal();

// The onion skin's reference frame: the slot it is read from, the keys that choose it
// (Ctrl+O, Ctrl+P, Ctrl+N) and the note on the message lines that names it.
#pragma once

// Ctrl+O: turns the onion skin off when it is on; otherwise asks for the frame to
// show with the frame picker and turns it on ([Esc] leaves it off).
void ToggleOnionSkin();
// Ctrl+P and Ctrl+N, while it is on: the reference moves to the previous or the next
// slot, across pages (slot 48 of page 6 is followed by slot 1 of page 1).
void ShowPreviousOnionFrame();
void ShowNextOnionFrame();
// Frame pixel (x, y) of the reference frame at the frame size in force, read from its
// slot on the page on screen or from the stored page.
int OnionReferencePixel(int x, int y);
// The reference's page (1..6) and slot (1..48).
int OnionReferencePage();
int OnionReferenceSlot();
// The note "Onion skin: page P, slot S" goes at the next key, as the other notes do.
void ClearOnionNote();
// No reference, as a run starts.
void ResetOnionReference();

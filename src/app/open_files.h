// Files opened from outside the editor: named on the command line, or dropped on the
// window or the page. A frame file opens as the active frame, the frame file or the
// SET file of a set loads the set from slot 1 of page 1, a .PAL file sets the palette.
#pragma once

#include <string>
#include <vector>

// The command line's files (host paths, as typed): the editor starts in the folder of
// the first one (names typed without a path are saved there) and skips the intro.
// Called before anything asks for the current directory; false, with `error` set,
// when that folder cannot be entered (the editor then starts where it was started).
[[nodiscard]] bool SetFilesToOpenAtStart(const std::vector<std::string>& hostPaths, std::string& error);
bool HasFilesToOpenAtStart();
// Opens the command line's files once the main screen is up (after the journal's
// restore question), as one step of the undo history.
void OpenFilesAtStart();
// Opens what was dropped since the last key read, as one step of the undo history;
// a frame that would be lost is asked for first. False when nothing was dropped.
bool OpenDroppedFiles();
// The note naming files not opened goes at the next key or click.
void ClearOpenNote();

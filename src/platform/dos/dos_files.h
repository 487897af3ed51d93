// The DOS file handles and the whole-file reads and writes built on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// True when the name denotes a regular file, found as an open finds it (without regard
// to case), whatever the length of its name: for a file looked up by a name the
// program made, which the search need not list.
[[nodiscard]] bool DosIsFile(const std::string& name);

// File handles. A created file is written to a temporary file in the same directory
// and renamed over the old one when it is closed; a failed write or close removes the
// temporary file and leaves the old one as it was. A name that is a symbolic link
// writes the file the link points to, and the link stays. A name the search would
// never list (empty, or beginning with ".") is refused, so that every file written can
// be found again. A name that is (or links to) anything but a regular file (a folder,
// a device, a pipe, a socket) is refused and stays as it is. Before it creates its
// temporary file, a create removes the temporary files in that folder that saves
// killed before their rename left behind (".pixmora-PID-N.tmp" of a process that no
// longer runs and whose lock nobody holds). All return -1 / false on failure.
[[nodiscard]] int DosCreate(const std::string& name);
[[nodiscard]] int DosOpenRead(const std::string& name);
// Bytes read (fewer at the end of the file), or -1.
[[nodiscard]] int DosRead(int handle, std::span<uint8_t> into);
[[nodiscard]] bool DosWrite(int handle, std::span<const uint8_t> bytes);
// Closing a created file commits it; false when the commit failed.
[[nodiscard]] bool DosClose(int handle);
// The whole file in one open, read and close, at most maxBytes of it (what lies beyond
// is not read); false when it cannot be opened or read.
[[nodiscard]] bool DosReadFile(const std::string& name, std::size_t maxBytes, std::vector<uint8_t>& bytes);

// Files that belong together (a frame file and its SET file): each is created and
// written, and only when all were written and flushed are they renamed, one rename
// right after the other, then their folder flushed once; a failed create or write
// leaves every old file as it was. Before the renames a commit record (a hidden file
// ".pixmora-PID-N.commit" that the search never lists) says which temporary file
// becomes which name, and it is removed after them: a save killed between its renames
// is finished by the next load or save in that folder (the opens, the file checks, the
// search and the creates there finish it first), so the folder always holds the whole
// old files or the whole new ones. The index of the file that failed, or files.size()
// when all were written and committed.
struct DosFileBytes {
  std::string name;
  std::span<const uint8_t> bytes;
};
[[nodiscard]] std::size_t DosWriteFiles(std::span<const DosFileBytes> files);

// Finishes, in the folder of `name`, the saves of files together that killed processes
// left half done (as every open and search there does first), for a caller that looks
// at the folder's files by other means.
void DosFinishSavesBeside(const std::string& name);

// A write past the process's file-size limit then fails with an error, like any other
// failed write, instead of ending the program by SIGXFSZ. Called once at start-up.
void DosIgnoreFileSizeSignal();

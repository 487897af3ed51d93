// Reading and writing whole files for the converter.
#include "convert/file_bytes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "platform/ascii.h"
#include "platform/dos/dos_drives.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/dos_search.h"

namespace {

// Resolves DOS names to host files, checks what they denote and moves whole files in and out.
// LookUp supplies the facts for the input and output checks, which the read and write functions
// run before they open anything. LastSeparatorEnd is the one place that decides where the
// directory part ends, and the functions that split names rely on it.
size_t LastSeparatorEnd(const std::string& name) {
  const size_t at = name.find_last_of("\\/");
  if (at != std::string::npos) return at + 1;
  // A bare drive letter ("C:FROG.PIC") ends the directory part too.
  return name.size() >= 2 && name[1] == ':' ? 2 : 0;
}

// What a name denotes once its links are followed.
struct Entry {
  // The defaults describe a name that denotes nothing, which is what LookUp returns on failure.
  bool exists = false;
  bool regular = false;
  int64_t size = 0;
};

Entry LookUp(const std::string& name) {
  // A set save killed between its renames is finished before its files are looked at.
  DosFinishSavesBeside(name);
  const std::string host = DosHostPath(name);
  struct stat info{};
  if (host.empty() || LastComponent(name).empty() || ::stat(host.c_str(), &info) != 0) return {};
  return {true, S_ISREG(info.st_mode), int64_t{info.st_size}};
}

}  // namespace

bool FileExists(const std::string& name) { return LookUp(name).regular; }

Outcome CheckInputFile(const std::string& name) {
  const Entry entry = LookUp(name);
  if (!entry.exists) return Outcome::Failure(name, "not found");
  if (!entry.regular) return Outcome::Failure(name, "not a regular file");
  return Outcome::Success();
}

Outcome CheckOutputFile(const std::string& name) {
  if (!LastComponent(name).empty() && DosHostPath(name).empty()) {
    return Outcome::Failure(name, "cannot be written (its folder does not exist)");
  }
  const Entry entry = LookUp(name);
  if (entry.exists && !entry.regular) return Outcome::Failure(name, "not a regular file");
  return Outcome::Success();
}

bool IsSameFile(const std::string& a, const std::string& b) {
  const std::string hostA = DosHostPath(a), hostB = DosHostPath(b);
  if (hostA.empty() || hostB.empty()) return false;
  // Two names of one file (a hard or symbolic link) are one file.
  struct stat infoA{}, infoB{};
  if (::stat(hostA.c_str(), &infoA) == 0 && ::stat(hostB.c_str(), &infoB) == 0) {
    return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
  }
  return EqualsIgnoringCase(hostA, hostB);
}

std::string LastComponent(const std::string& name) { return name.substr(LastSeparatorEnd(name)); }

std::string BesideFile(const std::string& name, const std::string& file) {
  // "C:FROG.PIC" with "FROG.SET" gives "C:FROG.SET"; an empty file leaves just the directory part.
  return name.substr(0, LastSeparatorEnd(name)) + file;
}

Outcome ReadInputFile(const std::string& name, size_t maxBytes, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (Outcome found = CheckInputFile(name); !found.ok) return found;
  const int64_t size = LookUp(name).size;
  // The read makes room for all it may read: no more than the file holds (a file that
  // grows meanwhile is read up to its size when it was looked at).
  const size_t room = std::min(maxBytes, static_cast<size_t>(size));
  if (!DosReadFile(name, room, bytes)) return Outcome::Failure(name, "cannot be read");
  return Outcome::Success();
}

Outcome WriteOutputFile(const std::string& name, std::span<const uint8_t> bytes) {
  if (Outcome target = CheckOutputFile(name); !target.ok) return target;
  const int handle = DosCreate(name);
  if (handle < 0) return Outcome::Failure(name, "cannot be written");
  const bool written = DosWrite(handle, bytes);
  // Closed before either result is tested, so a failed write does not leave the handle open.
  // Success needs both, as the close can fail after a complete write.
  const bool committed = DosClose(handle);
  if (!written || !committed) return Outcome::Failure(name, "cannot be written");
  return Outcome::Success();
}

Outcome CheckEditorFileName(const std::string& name) {
  const std::string last = LastComponent(name);
  if (last.size() > kDosNameChars) {
    return Outcome::Failure(name, "bad file name (more than 12 characters: the editor could not list or type it)");
  }
  if (!DosNameIsListed(last) || !IsTypableName(last)) {
    return Outcome::Failure(name, "bad file name (the editor's file list skips it: hidden, or a character "
                                  "the editor's name field does not take)");
  }
  return Outcome::Success();
}

// The commit record of a save of files together: which flushed temporary file becomes
// which name, all in the record's own folder. The save writes it before its first
// rename and removes it after its last; a record found later tells a save that was
// killed between its renames, which the next save or load in the folder finishes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommitEntry {
  std::string temporary;  // the entry name of the temporary file
  std::string target;     // the entry name it is renamed to
  int64_t bytes = 0;      // the temporary file's size when it was flushed
  bool operator==(const CommitEntry&) const = default;
};

// The record's text: a first line, one line per entry (its size and the two names,
// each name with its length before it, so that any byte may be in a name) and a last
// line with the count.
std::string CommitRecordText(const std::vector<CommitEntry>& entries);
// The entries of a record's text; nullopt for a text that is not a whole record, or
// that names anything but plain entries of its folder (no "/", not "." or "..", no
// empty name).
std::optional<std::vector<CommitEntry>> ParseCommitRecord(const std::string& text);

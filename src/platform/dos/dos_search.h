// The DOS file search: find first and find next, with wildcards that match as DOS's.
#pragma once

#include <cstddef>
#include <string>

// A DOS name: at most 12 characters, 8 of them before the ".".
constexpr std::size_t kDosNameChars = 12;
constexpr std::size_t kDosBaseNameChars = 8;

// Whether the search lists a file of this name (the last part of a path): not hidden,
// fitting the 12-character DOS field, and meaning itself when passed back (no "\", no
// ":" as second character).
[[nodiscard]] bool DosNameIsListed(const std::string& name);
// Whether every character of `name` is one the editor's name fields take (the blank
// and codes 35..126): the editor lists only such names, so that whatever it lists can
// also be opened by its typed name, and the converter writes only such names.
[[nodiscard]] bool IsTypableName(const std::string& name);

// Find first / next: regular files whose names the search lists (above), sorted by
// name. They return false when nothing (more) matches.
[[nodiscard]] bool DosFindFirst(const std::string& mask, std::string& name);
[[nodiscard]] bool DosFindNext(std::string& name);

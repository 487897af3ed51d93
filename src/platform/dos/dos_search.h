// The DOS file search: find first and find next, with wildcards that match as DOS's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A name the file search lists: at most 12 characters (a DOS name field).
constexpr std::size_t kDosNameChars = 12;

// Where the last part of a DOS name begins: after its last "\", "/" or ":", so that a
// name typed with a folder or a drive in it ("..\WALK.PIC", "C:FROG.PIC") splits into
// where it is and what it is called.
constexpr std::size_t DosLastPartStart(std::string_view name) { return name.find_last_of("\\/:") + 1; }

// Whether the search lists a file of this name (the last part of a path): not hidden,
// fitting the 12-character DOS field, and meaning itself when passed back (no "\", no
// ":" as second character).
[[nodiscard]] bool DosNameIsListed(const std::string& name);
// The characters the editor's name and text fields take: the blank and codes 35..126,
// so no "!" and no double quote, which would break the names and texts they end up in.
constexpr bool IsTypableCharacter(unsigned char c) { return c == ' ' || (c >= 35 && c <= 126); }
// Whether every character of `name` is one the editor's name fields take: the editor
// lists only such names, so that whatever it lists can also be opened by its typed
// name, and the converter writes only such names.
[[nodiscard]] bool IsTypableName(const std::string& name);

// Find first / next: regular files whose names the search lists (above), sorted by
// name. They return false when nothing (more) matches.
[[nodiscard]] bool DosFindFirst(const std::string& mask, std::string& name);
[[nodiscard]] bool DosFindNext(std::string& name);
// Every regular file of the folder `folder` names (a path ending in "\" or "/", or ""
// for the current folder), not hidden, of any length, sorted as the search sorts: for
// files the program looks for beside one it writes, which the 12-character search need
// not list.
[[nodiscard]] std::vector<std::string> DosListFolder(const std::string& folder);

// Whole files as bytes through the DOS file services: names resolve as the editor's do
// (a name that does not exist exactly is found without regard to case), and a written
// file replaces the old one only when all of it was written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "convert/outcome.h"

// Up to maxBytes of the file (all of a shorter one): "not found" when nothing has the
// name, "not a regular file" for a folder, device, pipe or socket (links followed),
// "cannot be read" when it exists but does not open.
Outcome ReadInputFile(const std::string& name, size_t maxBytes, std::vector<uint8_t>& bytes);
// Replaces (or creates) the file; "not a regular file" when the name is a folder,
// device, pipe or socket (which stays as it is), "cannot be written" leaves any old
// file as it was.
Outcome WriteOutputFile(const std::string& name, std::span<const uint8_t> bytes);
// The input checks of ReadInputFile, without reading: "not found", "not a regular file".
Outcome CheckInputFile(const std::string& name);
// The output check of WriteOutputFile: "not a regular file" for a name that is no file.
Outcome CheckOutputFile(const std::string& name);
// True when a regular file of that name exists.
bool FileExists(const std::string& name);
// The name with its last component replaced by `file` (the directory part as given).
std::string BesideFile(const std::string& name, const std::string& file);
// The last component of a name ("\" and "/" both separate, as in DOS names).
std::string LastComponent(const std::string& name);
// True when two names denote one file: the same host file (by device and inode when
// both exist, so that links count too), or names that differ only in the case of
// letters (which the editor's lookups do not tell apart). A name that denotes no place
// (its folder is missing) is no file.
bool IsSameFile(const std::string& a, const std::string& b);

// Refuses the name of a file for the editor (a frame file, a palette file) that its
// file list would not show or its name fields could not take: more than 12 characters,
// more than 8 before the ".", hidden, or with a character the fields do not take.
Outcome CheckEditorFileName(const std::string& name);

// What the DOS files share: drive names resolved to host paths, and the resets.
// Only the DOS layer's own files include this header.
#pragma once

#include <optional>
#include <string>
#include <vector>

// A DOS name split into the host directory it lies in (every directory on the way
// found, case-insensitively where needed) and its last component as typed ("" when
// the name ends with a separator or in "." or "..").
struct DosResolvedName {
  std::string hostDir;
  std::string last;
};

// nullopt when the drive does not exist, a directory on the way is missing, or the
// name holds a character no host name can hold.
std::optional<DosResolvedName> DosResolveName(const std::string& name);

// The entries of a host directory (without "." and ".."), sorted by byte order;
// empty when it cannot be read.
std::vector<std::string> DosListHostDir(const std::string& hostDir);

// The entry of hostDir that `name` denotes: the exact name when it exists, else the
// first entry in sorted order equal to it without regard to case; nullopt if none.
std::optional<std::string> DosLookupEntry(const std::string& hostDir, const std::string& name);

// False for a host name that the DOS calls would take for something else: one holding
// "\" (a separator) or with ":" as its second character (a drive letter).
bool DosNameMeansItself(const std::string& entry);

// Brings hostDir up to date before it is listed or a file in it is read (see
// DosSetFolderRefresher); nothing when no refresher was set.
void DosRefreshFolder(const std::string& hostDir);

std::string DosJoinHost(const std::string& hostDir, const std::string& entry);

// Upper-cases the ASCII letters, as DOS compares names.
std::string DosUpper(const std::string& text);

// Finishes the saves of files together that a killed process left half renamed in
// hostDir (their commit records, see commit_record.h): every load and save there
// calls it first.
void DosFinishInterruptedSaves(const std::string& hostDir);

// Parts of DosResetDrives kept by the files that own the state.
void DosAbandonHandles();
void DosEndSearch();

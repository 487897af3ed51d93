// The host's own files for the session journal, outside the emulated PC's drives: a
// private folder, files locked while their editor runs, appends that reach the disk in
// grouped syncs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Makes `dir` (and its parents) with mode 0700 where it is missing; false with a reason
// when it cannot be made or is not a folder.
[[nodiscard]] bool JournalMakeFolder(const std::string& dir, std::string& reason);

// A file open for appending, locked (flock) against every other editor while it is open.
class LockedFile {
 public:
  LockedFile() = default;
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  LockedFile(LockedFile&& other) noexcept;
  LockedFile& operator=(LockedFile&& other) noexcept;
  ~LockedFile();

  // Creates a new file (never an existing one, never through a link) and locks it.
  [[nodiscard]] static std::optional<LockedFile> Create(const std::string& path, std::string& reason);
  // Opens an existing regular file (not a link) for reading only, so that a read-only
  // file or folder is read too, and locks it without waiting where the file system has
  // locks. Nothing when it cannot be opened (`reason` says why) or another editor holds
  // it (`held`, and no reason).
  [[nodiscard]] static std::optional<LockedFile> OpenToRead(const std::string& path, bool& held,
                                                           std::string& reason);

  [[nodiscard]] bool Append(std::span<const uint8_t> bytes);
  [[nodiscard]] bool Sync();
  // The errno of the last append or sync that failed.
  [[nodiscard]] int LastError() const { return error_; }
  // The file's size in bytes; -1 when it cannot be told.
  [[nodiscard]] int64_t Size() const;
  // The file's first `count` bytes (fewer when it is shorter), or the whole file when it
  // holds at most `count`: never more is read or held.
  [[nodiscard]] std::optional<std::vector<uint8_t>> ReadStart(size_t count) const;
  [[nodiscard]] const std::string& Path() const { return path_; }
  void SetPath(const std::string& path) { path_ = path; }
  [[nodiscard]] int Descriptor() const { return fd_; }
  void Close();

 private:
  int fd_ = -1;
  int error_ = 0;
  std::string path_;
};

// The regular files of `dir` whose names end in `suffix`, newest first (by the time
// they were last written).
std::vector<std::string> JournalListFiles(const std::string& dir, const std::string& suffix);
// Renames `from` to `to` (both in one file system), over `to` when it exists; false
// when it failed.
[[nodiscard]] bool JournalRename(const std::string& from, const std::string& to);
// Renames `from` to `to` only where nothing is named `to`; false (errno EEXIST) when
// something is.
[[nodiscard]] bool JournalRenameNoReplace(const std::string& from, const std::string& to);
// A second name `to` for the file `from`; false when `to` exists or it cannot be made.
[[nodiscard]] bool JournalLink(const std::string& from, const std::string& to);
// What a name in a folder is, not following a link.
enum class JournalEntry { Missing, Folder, File, Link, Other };
JournalEntry JournalEntryAt(const std::string& path);
// Whether two names are the same file (one device and inode).
bool JournalSameFile(const std::string& a, const std::string& b);
// The size and last write of a file, "SIZE NANOSECONDS" ("" when it is missing): it
// changes whenever the file is written.
std::string JournalFileStamp(const std::string& path);
// `path` from the root (relative to the current directory when it is not).
std::string JournalAbsolutePath(const std::string& path);
// A small file written whole: into a file beside it, synced, and renamed over it.
[[nodiscard]] bool JournalWriteSmallFile(const std::string& path, const std::string& text);
// A small file's text ("" when it is missing or larger than `maxBytes`).
std::string JournalReadSmallFile(const std::string& path, size_t maxBytes);
// A short text for an errno of a failed write ("the disk is full").
std::string JournalWriteErrorText(int error);

// Whether a session journal holds the unsaved work, for what a back-end says when the
// program has to end by itself (the display lost).
void JournalNoteWorkIsKept(bool kept);
bool JournalWorkIsKept();
// Flushes the folder's entries (after a rename) to the disk.
void JournalSyncFolder(const std::string& dir);
[[nodiscard]] bool JournalRemove(const std::string& path);
// Seconds since 1970 (the journal's times), and the local "YYYY-MM-DD HH:MM" of one.
int64_t JournalWallSeconds();
std::string JournalLocalTime(int64_t seconds);
// A monotonic clock in milliseconds for grouping the syncs.
uint64_t JournalMonotonicMs();

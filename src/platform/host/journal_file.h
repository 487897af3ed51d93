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
  // Opens an existing regular file (not a link) and locks it, without waiting: nothing
  // when another editor holds it or it is not a regular file.
  [[nodiscard]] static std::optional<LockedFile> TryLockExisting(const std::string& path);

  [[nodiscard]] bool Append(std::span<const uint8_t> bytes);
  [[nodiscard]] bool Sync();
  // The whole file as it stands.
  [[nodiscard]] std::optional<std::vector<uint8_t>> ReadAll() const;
  [[nodiscard]] const std::string& Path() const { return path_; }
  void SetPath(const std::string& path) { path_ = path; }
  [[nodiscard]] int Descriptor() const { return fd_; }
  void Close();

 private:
  int fd_ = -1;
  std::string path_;
};

// The regular files of `dir` whose names end in `suffix`, newest first (by the time
// they were last written).
std::vector<std::string> JournalListFiles(const std::string& dir, const std::string& suffix);
// Renames `from` to `to` (both in one file system); false when it failed.
[[nodiscard]] bool JournalRename(const std::string& from, const std::string& to);
// Flushes the folder's entries (after a rename) to the disk.
void JournalSyncFolder(const std::string& dir);
[[nodiscard]] bool JournalRemove(const std::string& path);
// Seconds since 1970 (the journal's times), and the local "YYYY-MM-DD HH:MM" of one.
int64_t JournalWallSeconds();
std::string JournalLocalTime(int64_t seconds);
// A monotonic clock in milliseconds for grouping the syncs.
uint64_t JournalMonotonicMs();

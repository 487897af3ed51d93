// The session journal's host files: folder, locks, appends and syncs.
#include "platform/host/journal_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/cannot_fail.h"

namespace {

std::string ErrnoText() { return std::strerror(errno); }

// mkdir answers EEXIST for a name of any kind, so stat then decides. It follows links, so a link
// to a folder passes.
bool MakeOneFolder(const std::string& dir, std::string& reason) {
  if (::mkdir(dir.c_str(), 0700) == 0) return true;
  if (errno != EEXIST) {
    reason = dir + ": " + ErrnoText();
    return false;
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    reason = dir + ": not a folder";
    return false;
  }
  return true;
}

// Asks the open descriptor, not the path, so the answer holds for the very file that will be read
// even if the name is replaced meanwhile. Links are already refused by O_NOFOLLOW at the open.
bool IsRegularNotLink(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool JournalMakeFolder(const std::string& dir, std::string& reason) {
  if (dir.empty()) {
    reason = "no folder named";
    return false;
  }
  // Parents first, so that a fresh home gets ~/.local/state as well.
  for (size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1)) {
    // The search starts at index 1, so the root slash never yields an empty name: "/a/b/c" makes
    // "/a" and "/a/b" here and "/a/b/c" below.
    if (!MakeOneFolder(dir.substr(0, slash), reason)) return false;
  }
  return MakeOneFolder(dir, reason);
}

// The source is left with -1, so its destructor cannot close the descriptor that now belongs here.
LockedFile::LockedFile(LockedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
  // Without this test, a self-move would close its own file and lose the lock.
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

LockedFile::~LockedFile() { Close(); }

// The flock lock goes with the descriptor. Setting -1 makes a second Close, or the destructor
// after it, do nothing.
void LockedFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::optional<LockedFile> LockedFile::Create(const std::string& path, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_APPEND, 0600);
  if (fd < 0) {
    reason = path + ": " + ErrnoText();
    return std::nullopt;
  }
  LockedFile file;
  // From here the object owns the descriptor, so the early return below closes it.
  file.fd_ = fd;
  file.path_ = path;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    reason = path + ": cannot lock: " + ErrnoText();
    return std::nullopt;
  }
  return file;
}

std::optional<LockedFile> LockedFile::OpenToRead(const std::string& path, bool& held, std::string& reason) {
  held = false;
  // O_NONBLOCK keeps the open from hanging on a named pipe without a writer; the check for a
  // regular file then turns the pipe away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    reason = ErrnoText();
    return std::nullopt;
  }
  LockedFile file;
  file.fd_ = fd;
  file.path_ = path;
  if (!IsRegularNotLink(fd)) {
    reason = "not a regular file";
    return std::nullopt;
  }
  // A file system without locks (some network mounts) still lets the file be read.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    // `reason` stays untouched, which lets the caller tell a busy file from one that cannot be
    // opened.
    held = true;
    return std::nullopt;
  }
  return file;
}

// write may take only part of the bytes: of 100, if 60 go out, the loop goes on with the 40 from
// offset 60. After a failure the part already written stays in the file.
bool LockedFile::Append(std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so it is reported as a full disk.
      error_ = n < 0 ? errno : ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool LockedFile::Sync() {
  if (fd_ >= 0 && ::fdatasync(fd_) == 0) return true;
  error_ = errno;
  return false;
}

int64_t LockedFile::Size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

std::optional<std::vector<uint8_t>> LockedFile::ReadStart(size_t count) const {
  const int64_t size = Size();
  if (size < 0) return std::nullopt;
  // The buffer never exceeds the file: a count of 4096 on a 100-byte file allocates 100.
  std::vector<uint8_t> bytes(std::min(count, static_cast<size_t>(size)));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    // The file became shorter after its size was taken; the resize below drops the unread tail.
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

std::vector<std::string> JournalListFiles(const std::string& dir, const std::string& suffix) {
  std::vector<std::pair<int64_t, std::string>> found;
  DIR* folder = ::opendir(dir.c_str());
  if (folder == nullptr) return {};
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    // A name that is nothing but the suffix is skipped too: for ".x", "a.x" is listed and ".x" is
    // not.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const std::string path = dir + "/" + name;
    struct stat st {};
    // lstat keeps links out, and a file that vanished since readdir is passed over.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    found.emplace_back(static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, path);
  }
  ::closedir(folder);
  // Pairs compare by time first; equal times fall back to the path in descending order, so the
  // result does not depend on the folder's order.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
  std::vector<std::string> paths;
  for (auto& [time, path] : found) paths.push_back(std::move(path));
  return paths;
}

bool JournalRename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool JournalRenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE  // the browser's C library has no renameat2
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only these two errors mean that the flag or the call is unsupported. Others, such as EEXIST,
  // are final and must not reach the fallback.
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A file system without the flag: a second name first, which fails where one exists.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  // The old name goes last, so the file has at least one name throughout.
  return ::unlink(from.c_str()) == 0;
}

bool JournalLink(const std::string& from, const std::string& to) { return ::link(from.c_str(), to.c_str()) == 0; }

JournalEntry JournalEntryAt(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return JournalEntry::Missing;
  if (S_ISLNK(st.st_mode)) return JournalEntry::Link;
  if (S_ISDIR(st.st_mode)) return JournalEntry::Folder;
  if (S_ISREG(st.st_mode)) return JournalEntry::File;
  return JournalEntry::Other;
}

bool JournalSameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  // Inode numbers are unique only within one device, hence both comparisons. stat follows links,
  // so a link and its target count as the same file.
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string JournalFileStamp(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "";
  // 5 s and 7 ns give 5000000007; a file of 120 bytes then has the stamp "120 5000000007".
  const int64_t nanoseconds = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return std::to_string(st.st_size) + " " + std::to_string(nanoseconds);
}

std::string JournalAbsolutePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char here[4096];
  // Fails when the current directory is gone or its path does not fit the buffer; the path then
  // stays relative.
  if (::getcwd(here, sizeof here) == nullptr) return path;
  return std::string(here) + "/" + path;
}

bool JournalWriteSmallFile(const std::string& path, const std::string& text) {
  const std::string fresh = path + ".new";
  CannotFail(::unlink(fresh.c_str()) == 0);  // a leftover of an earlier try, if any
  // O_EXCL fails on an existing name, which is why the leftover has to be removed first.
  const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // A short write counts as failure. The sync must come before the rename, or a crash could leave
  // the final name on incomplete contents.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fdatasync(fd) == 0;
  ::close(fd);
  if (written && ::rename(fresh.c_str(), path.c_str()) == 0) return true;
  CannotFail(::unlink(fresh.c_str()) == 0);
  return false;
}

std::string JournalReadSmallFile(const std::string& path, size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return "";
  // One byte more than allowed is asked for, to notice a larger file: with a limit of 10, reading
  // 11 bytes gives "".
  std::string text(maxBytes + 1, '\0');
  const ssize_t n = IsRegularNotLink(fd) ? ::read(fd, text.data(), text.size()) : -1;
  ::close(fd);
  if (n < 0 || static_cast<size_t>(n) > maxBytes) return "";
  text.resize(static_cast<size_t>(n));
  return text;
}

std::string JournalWriteErrorText(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EROFS: return "the disk is read-only";
    case EACCES:
    case EPERM: return "the folder cannot be written";
    case EFBIG: return "the file is too large";
    default: return std::strerror(error);
  }
}

namespace {
bool gWorkIsKept = false;
}  // namespace

void JournalNoteWorkIsKept(bool kept) { gWorkIsKept = kept; }
bool JournalWorkIsKept() { return gWorkIsKept; }

// Syncing a file does not by itself make its name durable; that takes an fsync of the folder.
// Failures are not reported to the caller.
void JournalSyncFolder(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // A folder that cannot be flushed still holds the entry; the next sync may succeed.
  if (::fsync(fd) != 0) errno = 0;
  ::close(fd);
}

bool JournalRemove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

int64_t JournalWallSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

std::string JournalLocalTime(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (::localtime_r(&t, &local) == nullptr) return "an unknown time";
  char text[32];
  // strftime returns 0 when the text does not fit; this format needs 16 characters and the
  // terminator.
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) return "an unknown time";
  return text;
}

uint64_t JournalMonotonicMs() {
  using namespace std::chrono;
  // The starting point is arbitrary, so only differences between two readings mean anything.
  // Setting the wall clock does not move it.
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// DOS file handles on the host: create (through a temporary file that replaces the
// target only when everything was written), open for reading, read, write, close.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/cannot_fail.h"
#include "platform/dos/commit_record.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/dos_internal.h"

namespace {

constexpr int kFirstHandle = 5;    // 0..4 are DOS's standard devices
constexpr int kMaxOpenFiles = 15;  // what a DOS with FILES=20 leaves a program
constexpr int kTempAttempts = 100;
constexpr int kMaxLinkHops = 40;    // as many as the host follows before ELOOP

struct Handle {
  int fd = -1;
  bool created = false;      // written into tempPath, renamed over targetPath on close
  bool failed = false;       // a write failed: the close discards the file
  std::string tempPath;
  std::string targetPath;
};

std::vector<std::optional<Handle>>& Handles() {
  static std::vector<std::optional<Handle>> handles(kMaxOpenFiles);
  return handles;
}

Handle* HandleAt(int handle) {
  const int slot = handle - kFirstHandle;
  if (slot < 0 || slot >= kMaxOpenFiles) return nullptr;
  std::optional<Handle>& entry = Handles()[static_cast<std::size_t>(slot)];
  return entry ? &*entry : nullptr;
}

int FreeSlot() {
  for (int slot = 0; slot < kMaxOpenFiles; ++slot) {
    if (!Handles()[static_cast<std::size_t>(slot)]) return slot;
  }
  return -1;
}

int Store(Handle handle) {
  const int slot = FreeSlot();
  if (slot < 0) return -1;
  Handles()[static_cast<std::size_t>(slot)] = std::move(handle);
  return slot + kFirstHandle;
}

void Release(int handle) { Handles()[static_cast<std::size_t>(handle - kFirstHandle)].reset(); }

std::string HostDirOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void Discard(Handle& handle) {
  if (handle.fd >= 0) ::close(handle.fd);
  handle.fd = -1;
  if (handle.created) ::unlink(handle.tempPath.c_str());
}

constexpr const char* kTempPrefix = ".pixmora-";
constexpr const char* kTempSuffix = ".tmp";
// A save of files together records its renames in ".pixmora-PID-N.commit".
constexpr const char* kRecordSuffix = ".commit";

// The process id in the name of a file of a save (".pixmora-PID-N" and `suffix`), or 0
// for a name that is no such file.
pid_t SaveFileOwner(const std::string& entry, const std::string& suffix) {
  const std::string prefix = kTempPrefix;
  if (entry.size() <= prefix.size() + suffix.size() || entry.compare(0, prefix.size(), prefix) != 0 ||
      entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return 0;
  }
  const std::string middle = entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size());
  const std::size_t dash = middle.find('-');
  if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size() || dash > 9 ||
      middle.find_first_not_of("0123456789-") != std::string::npos || middle.find('-', dash + 1) != std::string::npos) {
    return 0;
  }
  return static_cast<pid_t>(std::stol(middle.substr(0, dash)));
}

// A file of a save is abandoned when the process named in it no longer runs and no
// process holds its lock (which its writer keeps while it writes the file: that also
// keeps the file of an editor whose process id this one cannot see, in another
// container). The file opened and locked, or -1 when it is not abandoned.
int OpenAbandoned(const std::string& hostDir, const std::string& entry, const char* suffix) {
  const pid_t owner = SaveFileOwner(entry, suffix);
  if (owner <= 0 || ::kill(owner, 0) == 0 || errno != ESRCH) return -1;
  const int fd = ::open(DosJoinHost(hostDir, entry).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info{};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  ::close(fd);
  return -1;
}

void RemoveIfStale(const std::string& hostDir, const std::string& entry) {
  const int fd = OpenAbandoned(hostDir, entry, kTempSuffix);
  if (fd < 0) return;
  CannotFail(::unlink(DosJoinHost(hostDir, entry).c_str()));
  ::close(fd);
}

// Saves killed before their rename leave their temporary files behind; the next save
// in the folder removes them, once no commit record there still names them.
void RemoveStaleTemporaries(const std::string& hostDir) {
  DosFinishInterruptedSaves(hostDir);
  const std::vector<std::string> entries = DosListHostDir(hostDir);
  const bool recordLeft = std::any_of(entries.begin(), entries.end(), [](const std::string& entry) {
    return SaveFileOwner(entry, kRecordSuffix) > 0;
  });
  if (recordLeft) return;
  for (const std::string& entry : entries) RemoveIfStale(hostDir, entry);
}

// A new file beside the target, under a name starting with "." so that the file
// search never lists it, created exclusively so that nothing of the same name is
// overwritten, and locked while it is written.
int CreateTemporary(const std::string& hostDir, std::string& tempPath) {
  static unsigned counter = 0;
  RemoveStaleTemporaries(hostDir);
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    tempPath = DosJoinHost(hostDir, kTempPrefix + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter++) + kTempSuffix);
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) CannotFail(::flock(fd, LOCK_EX | LOCK_NB));
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A replaced file keeps its permissions; a new one gets the usual ones (0666 less
// the umask, as open gave the temporary file).
void KeepPermissions(int fd, const std::string& targetPath) {
  struct stat info{};
  if (::stat(targetPath.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    CannotFail(::fchmod(fd, info.st_mode & 07777));
  }
}

bool WriteAll(int fd, const uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

void SyncDirectory(const std::string& path) {
  const int fd = ::open(HostDirOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  CannotFail(::fsync(fd));
  ::close(fd);
}

// Everything written reaches the disk before the rename, so the target is always
// either the old file or the whole new one.
bool Flush(Handle& handle) {
  if (handle.failed || ::fsync(handle.fd) != 0) return false;
  const int fd = handle.fd;
  handle.fd = -1;
  return ::close(fd) == 0;
}

// The flushed temporary file becomes the target; then the handle has nothing left to
// discard.
bool Rename(Handle& handle) {
  if (::rename(handle.tempPath.c_str(), handle.targetPath.c_str()) != 0) return false;
  handle.created = false;
  return true;
}

bool Commit(Handle& handle) {
  if (!Flush(handle) || !Rename(handle)) return false;
  SyncDirectory(handle.targetPath);
  return BackendKeepSavedFile();
}

// DOS refuses wildcards in the name of a file it creates. A hidden name, or one the
// DOS calls would read as something else, could never be listed or loaded again.
bool IsCreatableName(const std::string& name) {
  if (name.empty() || name.front() == '.' || !DosNameMeansItself(name)) return false;
  return name.find_first_of("*?") == std::string::npos;
}

// The file a path names once its symbolic links are followed: the path itself when it
// is no link (or nothing is there yet); nullopt for a loop of links.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::vector<char> target(static_cast<std::size_t>(PATH_MAX) + 1);
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size() - 1);
    if (length <= 0) return std::nullopt;
    const std::string text(target.data(), static_cast<std::size_t>(length));
    path = text.front() == '/' ? text : DosJoinHost(HostDirOf(path), text);
  }
  return std::nullopt;
}

}  // namespace

void DosAbandonHandles() {
  for (std::optional<Handle>& entry : Handles()) {
    if (entry) Discard(*entry);
    entry.reset();
  }
}

int DosCreate(const std::string& name) {
  const std::optional<DosResolvedName> resolved = DosResolveName(name);
  if (!resolved || !IsCreatableName(resolved->last) || FreeSlot() < 0) return -1;
  const std::optional<std::string> existing = DosLookupEntry(resolved->hostDir, resolved->last);
  // A link is followed before anything is made: the new file replaces the link's
  // target, and its temporary file lies beside that target, on the same file system.
  const std::optional<std::string> target =
      FollowLinks(DosJoinHost(resolved->hostDir, existing.value_or(resolved->last)));
  if (!target) return -1;
  Handle handle;
  handle.created = true;
  handle.targetPath = *target;
  // A read-only file stays as it is, as DOS refuses to create over it; so does anything
  // that is not a regular file: a folder, a device, a pipe or a socket is never replaced
  // (refused here, not at the commit, so that files written together keep their old ones).
  struct stat info{};
  if (::stat(target->c_str(), &info) == 0 && (!S_ISREG(info.st_mode) || ::access(target->c_str(), W_OK) != 0)) {
    return -1;
  }
  handle.fd = CreateTemporary(HostDirOf(*target), handle.tempPath);
  if (handle.fd < 0) return -1;
  KeepPermissions(handle.fd, handle.targetPath);
  return Store(std::move(handle));
}

bool DosIsFile(const std::string& name) {
  const std::optional<DosResolvedName> resolved = DosResolveName(name);
  if (!resolved || resolved->last.empty()) return false;
  DosRefreshFolder(resolved->hostDir);
  DosFinishInterruptedSaves(resolved->hostDir);
  const std::optional<std::string> entry = DosLookupEntry(resolved->hostDir, resolved->last);
  struct stat info{};
  return entry && ::stat(DosJoinHost(resolved->hostDir, *entry).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int DosOpenRead(const std::string& name) {
  const std::optional<DosResolvedName> resolved = DosResolveName(name);
  if (!resolved || resolved->last.empty() || FreeSlot() < 0) return -1;
  DosRefreshFolder(resolved->hostDir);
  DosFinishInterruptedSaves(resolved->hostDir);
  const std::optional<std::string> entry = DosLookupEntry(resolved->hostDir, resolved->last);
  if (!entry) return -1;
  const std::string path = DosJoinHost(resolved->hostDir, *entry);
  // Not blocking on open keeps a name that denotes a pipe from hanging the editor;
  // anything but a regular file is refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info{};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  Handle handle;
  handle.fd = fd;
  handle.targetPath = path;
  const int number = Store(std::move(handle));
  if (number < 0) ::close(fd);
  return number;
}

int DosRead(int handle, std::span<uint8_t> into) {
  const Handle* open = HandleAt(handle);
  if (open == nullptr || open->created) return -1;
  const std::size_t wanted = std::min<std::size_t>(into.size(), INT_MAX);
  std::size_t got = 0;
  while (got < wanted) {
    const ssize_t count = ::read(open->fd, into.data() + got, wanted - got);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return -1;
    if (count == 0) break;
    got += static_cast<std::size_t>(count);
  }
  return static_cast<int>(got);
}

bool DosWrite(int handle, std::span<const uint8_t> bytes) {
  Handle* open = HandleAt(handle);
  if (open == nullptr || !open->created || open->failed) return false;
  if (!WriteAll(open->fd, bytes.data(), bytes.size())) open->failed = true;
  return !open->failed;
}

bool DosClose(int handle) {
  Handle* open = HandleAt(handle);
  if (open == nullptr) return false;
  bool ok = true;
  if (open->created) {
    ok = Commit(*open);
    if (!ok) Discard(*open);
  } else {
    ok = ::close(open->fd) == 0;
  }
  Release(handle);
  return ok;
}

bool DosReadFile(const std::string& name, std::size_t maxBytes, std::vector<uint8_t>& bytes) {
  const int handle = DosOpenRead(name);
  if (handle < 0) return false;
  bytes.resize(maxBytes);
  std::size_t got = 0;
  bool ok = true;
  while (got < maxBytes) {
    const int count = DosRead(handle, std::span<uint8_t>(bytes).subspan(got));
    if (count < 0) ok = false;
    if (count <= 0) break;
    got += static_cast<std::size_t>(count);
  }
  bytes.resize(got);
  if (!DosClose(handle)) ok = false;
  return ok;
}

namespace {

// A commit record is small; anything longer is none.
constexpr std::size_t kMaxRecordBytes = 1 << 16;

std::string EntryOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The record of the renames of `handles`, when their files lie in one folder (a link
// may put a file elsewhere: such a save goes without one).
std::optional<std::vector<CommitEntry>> RecordEntries(const std::vector<int>& handles) {
  std::vector<CommitEntry> entries;
  for (const int number : handles) {
    const Handle& handle = *HandleAt(number);
    if (HostDirOf(handle.targetPath) != HostDirOf(HandleAt(handles.front())->targetPath)) return std::nullopt;
    struct stat info{};
    if (::stat(handle.tempPath.c_str(), &info) != 0) return std::nullopt;
    entries.push_back({EntryOf(handle.tempPath), EntryOf(handle.targetPath), int64_t{info.st_size}});
  }
  return entries;
}

// Writes the commit record of `entries` into `hostDir`: whole in a temporary file,
// flushed, then renamed to its record name. Its path and its open, locked descriptor
// (kept until the record is removed, so that nobody finishes a save that still runs),
// or -1 when it could not be written.
int WriteRecord(const std::string& hostDir, const std::vector<CommitEntry>& entries, std::string& recordPath) {
  std::string tempPath;
  const int fd = CreateTemporary(hostDir, tempPath);
  if (fd < 0) return -1;
  const std::string text = CommitRecordText(entries);
  recordPath = tempPath.substr(0, tempPath.size() - std::string(kTempSuffix).size()) + kRecordSuffix;
  if (!WriteAll(fd, reinterpret_cast<const uint8_t*>(text.data()), text.size()) || ::fsync(fd) != 0 ||
      ::rename(tempPath.c_str(), recordPath.c_str()) != 0) {
    ::unlink(tempPath.c_str());
    ::close(fd);
    return -1;
  }
  SyncDirectory(recordPath);
  return fd;
}

// Every file flushed first, then the commit record written, then the renames, then the
// record removed and the folders flushed: a save killed between two renames leaves its
// record, and the next save or load in the folder finishes the renames. The index of
// the first file that failed, or files.size().
std::size_t CommitTogether(const std::vector<int>& handles) {
  std::size_t failed = handles.size();
  for (std::size_t i = 0; i < handles.size() && failed == handles.size(); ++i) {
    if (!Flush(*HandleAt(handles[i]))) failed = i;
  }
  std::string recordPath;
  int record = -1;
  if (failed == handles.size() && handles.size() > 1) {
    const std::optional<std::vector<CommitEntry>> entries = RecordEntries(handles);
    // Without its record the save would not be all or nothing across a kill.
    if (entries) record = WriteRecord(HostDirOf(HandleAt(handles.front())->targetPath), *entries, recordPath);
    if (entries && record < 0) failed = 0;
  }
  for (std::size_t i = 0; i < handles.size() && failed == handles.size(); ++i) {
    if (!Rename(*HandleAt(handles[i]))) failed = i;
  }
  if (record >= 0) {
    CannotFail(::unlink(recordPath.c_str()));
    ::close(record);
  }
  std::vector<std::string> folders;
  for (const int number : handles) {
    const Handle& handle = *HandleAt(number);
    const std::string folder = HostDirOf(handle.targetPath);
    if (handle.created || std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
    folders.push_back(folder);
    SyncDirectory(handle.targetPath);
  }
  return failed;
}

}  // namespace

std::size_t DosWriteFiles(std::span<const DosFileBytes> files) {
  std::vector<int> handles;
  std::size_t failed = files.size();
  for (std::size_t i = 0; i < files.size() && failed == files.size(); ++i) {
    const int handle = DosCreate(files[i].name);
    if (handle >= 0) handles.push_back(handle);
    if (handle < 0 || !DosWrite(handle, files[i].bytes)) failed = i;
  }
  // Nothing is committed until everything was written.
  if (failed == files.size()) failed = CommitTogether(handles);
  // The files stand together: they are kept together, or (refused) as they were before.
  if (failed == files.size() && !files.empty() && !BackendKeepSavedFile()) failed = 0;
  // What was not renamed is removed.
  for (const int number : handles) {
    Discard(*HandleAt(number));
    Release(number);
  }
  return failed;
}

namespace {

std::optional<std::string> ReadRecord(int fd) {
  std::string text(kMaxRecordBytes + 1, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t count = ::read(fd, text.data() + got, text.size() - got);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    if (count == 0) break;
    got += static_cast<std::size_t>(count);
  }
  if (got > kMaxRecordBytes) return std::nullopt;
  text.resize(got);
  return text;
}

// A temporary file of a record is whole when it is the regular file of the size the
// record gives.
bool IsWhole(const std::string& hostDir, const CommitEntry& entry) {
  struct stat info{};
  return ::lstat(DosJoinHost(hostDir, entry.temporary).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         int64_t{info.st_size} == entry.bytes;
}

bool Exists(const std::string& hostDir, const std::string& entry) {
  struct stat info{};
  return ::lstat(DosJoinHost(hostDir, entry).c_str(), &info) == 0;
}

// The renames of an abandoned record: those not yet made are made when every
// temporary file left is whole (a temporary file gone was renamed already); otherwise
// the temporary files left are removed, and the old files stay.
void FinishRecord(const std::string& hostDir, const std::vector<CommitEntry>& entries) {
  bool whole = true;
  for (const CommitEntry& entry : entries) {
    if (Exists(hostDir, entry.temporary) && !IsWhole(hostDir, entry)) whole = false;
  }
  for (const CommitEntry& entry : entries) {
    if (!Exists(hostDir, entry.temporary)) continue;
    const std::string temporary = DosJoinHost(hostDir, entry.temporary);
    if (!whole || ::rename(temporary.c_str(), DosJoinHost(hostDir, entry.target).c_str()) != 0) {
      CannotFail(::unlink(temporary.c_str()));
    }
  }
}

}  // namespace

void DosFinishInterruptedSaves(const std::string& hostDir) {
  for (const std::string& entry : DosListHostDir(hostDir)) {
    if (SaveFileOwner(entry, kRecordSuffix) <= 0) continue;
    const int fd = OpenAbandoned(hostDir, entry, kRecordSuffix);
    if (fd < 0) continue;
    const std::optional<std::string> text = ReadRecord(fd);
    const std::optional<std::vector<CommitEntry>> entries = text ? ParseCommitRecord(*text) : std::nullopt;
    // A record that is not one names nothing to finish; its temporary files, if any,
    // are stale and go with the next save.
    if (entries) FinishRecord(hostDir, *entries);
    CannotFail(::unlink(DosJoinHost(hostDir, entry).c_str()));
    ::close(fd);
    SyncDirectory(DosJoinHost(hostDir, entry));
  }
}

void DosFinishSavesBeside(const std::string& name) {
  const std::optional<DosResolvedName> resolved = DosResolveName(name);
  if (resolved) DosFinishInterruptedSaves(resolved->hostDir);
}

void DosIgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

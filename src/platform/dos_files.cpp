// DOS file handles on the host: create (through a temporary file that replaces the
// target only when everything was written), open for reading, read, write, close.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"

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

// A new file beside the target, under a name starting with "." so that the file
// search never lists it, created exclusively so that nothing of the same name is
// overwritten.
int CreateTemporary(const std::string& hostDir, std::string& tempPath) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    tempPath = DosJoinHost(hostDir, ".pixmora-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter++) + ".tmp");
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A replaced file keeps its permissions; a new one gets the usual ones (0666 less
// the umask, as open gave the temporary file).
void KeepPermissions(int fd, const std::string& targetPath) {
  struct stat info{};
  if (::stat(targetPath.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    (void)::fchmod(fd, info.st_mode & 07777);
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
  (void)::fsync(fd);
  ::close(fd);
}

// Makes a created file the target: everything written reaches the disk before the
// rename, so the target is always either the old file or the whole new one.
bool Commit(Handle& handle) {
  if (handle.failed || ::fsync(handle.fd) != 0) return false;
  const int fd = handle.fd;
  handle.fd = -1;
  if (::close(fd) != 0) return false;
  if (::rename(handle.tempPath.c_str(), handle.targetPath.c_str()) != 0) return false;
  SyncDirectory(handle.targetPath);
  return true;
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
  // A read-only file stays as it is, as DOS refuses to create over it; so does a folder
  // (refused here, not at the commit, so that files written together keep their old ones).
  struct stat info{};
  if (::stat(target->c_str(), &info) == 0 && (S_ISDIR(info.st_mode) || ::access(target->c_str(), W_OK) != 0)) {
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
  const std::optional<std::string> entry = DosLookupEntry(resolved->hostDir, resolved->last);
  struct stat info{};
  return entry && ::stat(DosJoinHost(resolved->hostDir, *entry).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int DosOpenRead(const std::string& name) {
  const std::optional<DosResolvedName> resolved = DosResolveName(name);
  if (!resolved || resolved->last.empty() || FreeSlot() < 0) return -1;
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

std::size_t DosWriteFiles(std::span<const DosFileBytes> files) {
  std::vector<int> handles;
  std::size_t failed = files.size();
  for (std::size_t i = 0; i < files.size() && failed == files.size(); ++i) {
    const int handle = DosCreate(files[i].name);
    if (handle >= 0) handles.push_back(handle);
    if (handle < 0 || !DosWrite(handle, files[i].bytes)) failed = i;
  }
  // Nothing is committed until everything was written; a failed handle's close only
  // removes its temporary file.
  for (std::size_t i = 0; i < handles.size(); ++i) {
    if (failed != files.size()) HandleAt(handles[i])->failed = true;
    if (!DosClose(handles[i]) && failed == files.size()) failed = i;
  }
  return failed;
}

void DosIgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

// Finding and reading the program's own data files on the host.
#include "platform/dos/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/dos/dos_drives.h"

#ifndef PIXMORA_INSTALL_DATADIR
#define PIXMORA_INSTALL_DATADIR "/usr/local/share/pixmora"
#endif

namespace {

bool& CurrentDirOnly() {
  static bool only = false;
  return only;
}

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

// An entry of any kind counts as found, so that a folder named like the file fails
// the load instead of being passed over.
bool HasEntry(const std::string& path) {
  struct stat info{};
  return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

// A regular file only; opening without blocking keeps a pipe of that name from
// hanging the program.
bool ReadHostFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info{};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  bytes.clear();
  while (ok && bytes.size() < maxBytes) {
    uint8_t chunk[16384];
    const size_t want = std::min(sizeof chunk, maxBytes - bytes.size());
    const ssize_t got = ::read(fd, chunk, want);
    if (got < 0) ok = false;
    if (got <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  ::close(fd);
  if (!ok) bytes.clear();
  return ok;
}

}  // namespace

std::vector<std::string> DataFileFolders() {
  std::vector<std::string> folders;
  const auto add = [&folders](const std::filesystem::path& folder) {
    if (folder.empty()) return;
    const std::string normal = folder.lexically_normal().string();
    for (const std::string& known : folders) {
      if (known == normal) return;
    }
    folders.push_back(normal);
  };
  const std::filesystem::path exe = ExecutableFolder();
  if (!exe.empty()) {
    add(exe);
    add(exe / ".." / "share" / "pixmora");
  }
  add(PIXMORA_INSTALL_DATADIR);
  return folders;
}

void DataFileSearchCurrentDirOnly(bool only) { CurrentDirOnly() = only; }

bool DataFileRead(const std::string& name, size_t maxBytes, std::vector<uint8_t>& bytes) {
  std::vector<std::string> places{DosHostPath(name)};
  if (!CurrentDirOnly()) {
    for (const std::string& folder : DataFileFolders()) places.push_back(folder + "/" + name);
  }
  for (const std::string& place : places) {
    if (HasEntry(place)) return ReadHostFile(place, maxBytes, bytes);
  }
  return false;
}

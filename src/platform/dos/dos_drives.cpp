// DOS drives on the host file system: the drive table, current drives and
// directories, free space, and how a DOS name becomes a host path.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/ascii.h"
#include "platform/dos/dos_drives.h"
#include "platform/dos/dos_internal.h"

namespace {

constexpr int kDriveCount = 26;  // A..Z
constexpr int kDriveC = 2;

// A host directory path below the drive root, one host name per directory.
using HostComponents = std::vector<std::string>;

struct Drive {
  std::string hostRoot;    // absolute, no trailing "/" except for "/" itself
  HostComponents current;  // the drive's current directory below its root
};

struct DriveTable {
  std::array<std::optional<Drive>, kDriveCount> drives;
  // Kept by letter, so that it may be given before or after the drive is mounted.
  std::array<std::optional<int64_t>, kDriveCount> freeOverrides;
  int current = kDriveC;
};

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::vector<std::string> SplitComponents(const std::string& text, bool (*isSeparator)(char)) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (!isSeparator(c)) {
      part += c;
      continue;
    }
    if (!part.empty()) parts.push_back(part);
    part.clear();
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

bool IsHostSeparator(char c) { return c == '/'; }

// Applies "." and ".." to a list of components; ".." at the root stays at the root,
// as it does in DOS, so no name leads out of its drive.
void AppendNormalised(HostComponents& into, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (!into.empty()) into.pop_back();
      continue;
    }
    into.push_back(part);
  }
}

std::string CanonicalRoot(const std::string& hostRoot) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(hostRoot.empty() ? "/" : hostRoot, error);
  if (error) path = "/";
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  std::string text = (error ? path.lexically_normal() : canonical).string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text.empty() ? "/" : text;
}

// The process's working directory below `hostRoot`, or the root when it lies elsewhere.
HostComponents StartDirectoryBelow(const std::string& hostRoot) {
  std::error_code error;
  const std::filesystem::path working = std::filesystem::current_path(error);
  if (error) return {};
  const std::string cwd = CanonicalRoot(working.string());
  if (hostRoot == "/") return SplitComponents(cwd, IsHostSeparator);
  if (cwd == hostRoot) return {};
  if (cwd.compare(0, hostRoot.size(), hostRoot) != 0 || cwd[hostRoot.size()] != '/') return {};
  return SplitComponents(cwd.substr(hostRoot.size()), IsHostSeparator);
}

Drive MakeDrive(const std::string& hostRoot) {
  Drive drive;
  drive.hostRoot = CanonicalRoot(hostRoot);
  drive.current = StartDirectoryBelow(drive.hostRoot);
  return drive;
}

DriveTable StartTable() {
  DriveTable table;
  table.drives[kDriveC] = MakeDrive("/");
  return table;
}

DriveTable& Table() {
  static DriveTable table = StartTable();
  return table;
}

Drive* DriveAt(int index) {
  if (index < 0 || index >= kDriveCount) return nullptr;
  std::optional<Drive>& drive = Table().drives[index];
  return drive ? &*drive : nullptr;
}

int LetterIndex(char letter) {
  const int upper = std::toupper(static_cast<unsigned char>(letter));
  return (upper >= 'A' && upper <= 'Z') ? upper - 'A' : -1;
}

std::string HostPathOf(const Drive& drive, const HostComponents& components) {
  std::string path = drive.hostRoot;
  for (const std::string& component : components) path = DosJoinHost(path, component);
  return path;
}

bool IsHostDirectory(const std::string& path) {
  struct stat info{};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The directory entry a DOS directory name denotes: exactly, else the first entry
// that equals it without regard to case and is a directory.
std::optional<std::string> LookupDirectory(const std::string& hostDir, const std::string& name) {
  if (IsHostDirectory(DosJoinHost(hostDir, name))) return name;
  const std::string wanted = DosUpper(name);
  for (const std::string& entry : DosListHostDir(hostDir)) {
    if (DosUpper(entry) == wanted && IsHostDirectory(DosJoinHost(hostDir, entry))) return entry;
  }
  return std::nullopt;
}

int64_t HostFreeBytes(const std::string& path) {
  struct statvfs info{};
  if (::statvfs(path.c_str(), &info) != 0) return 0;
  const unsigned long long bytes =
      static_cast<unsigned long long>(info.f_bavail) * static_cast<unsigned long long>(info.f_frsize);
  return static_cast<int64_t>(std::min<unsigned long long>(bytes, INT64_MAX));
}

// DOS reports free space as three 16-bit registers. Small figures are given exactly
// (one-byte clusters); larger ones in 512-byte sectors and the smallest power-of-two
// cluster that keeps the cluster count within 16 bits, rounded down to whole clusters.
DosFreeSpace FreeSpaceRegisters(int64_t bytes) {
  constexpr int64_t kDosLimit = 2147483647;
  constexpr int64_t kMaxClusters = 65535;
  constexpr int64_t kSectorBytes = 512;
  constexpr int64_t kMaxSectorsPerCluster = 64;
  bytes = std::clamp<int64_t>(bytes, 0, kDosLimit);
  if (bytes <= kMaxClusters) return {1, static_cast<uint16_t>(bytes), 1};
  int64_t sectors = 1;
  while (sectors < kMaxSectorsPerCluster && bytes / (kSectorBytes * sectors) > kMaxClusters) sectors *= 2;
  const int64_t clusters = std::min(bytes / (kSectorBytes * sectors), kMaxClusters);
  return {static_cast<uint16_t>(sectors), static_cast<uint16_t>(clusters),
          static_cast<uint16_t>(kSectorBytes)};
}

}  // namespace

std::string DosUpper(const std::string& text) {
  std::string upper = text;
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

bool DosNameMeansItself(const std::string& entry) {
  return entry.find('\\') == std::string::npos && (entry.size() < 2 || entry[1] != ':');
}

std::string DosJoinHost(const std::string& hostDir, const std::string& entry) {
  if (!hostDir.empty() && hostDir.back() == '/') return hostDir + entry;
  return hostDir + "/" + entry;
}

void DosMountDrive(char letter, const std::string& hostRoot) {
  const int index = LetterIndex(letter);
  if (index < 0) return;
  Table().drives[index] = MakeDrive(hostRoot);
}

void DosSetFreeBytesOverride(char letter, int64_t bytes) {
  const int index = LetterIndex(letter);
  if (index >= 0) Table().freeOverrides[index] = bytes;
}

void DosResetDrives() {
  DosAbandonHandles();
  DosEndSearch();
  Table() = StartTable();
}

namespace {
DosFolderRefresher& Refresher() {
  static DosFolderRefresher refresh = nullptr;
  return refresh;
}
}  // namespace

void DosSetFolderRefresher(DosFolderRefresher refresh) { Refresher() = refresh; }

void DosRefreshFolder(const std::string& hostDir) {
  if (Refresher() != nullptr) Refresher()(hostDir);
}

int DosCurrentDrive() { return Table().current; }

void DosSelectDrive(int drive) {
  if (DriveAt(drive) != nullptr) Table().current = drive;
}

DosFreeSpace DosGetFreeSpace(int drive) {
  const int index = drive == 0 ? Table().current : drive - 1;
  const Drive* found = DriveAt(index);
  if (found == nullptr) return {};
  if (const std::optional<int64_t>& bytes = Table().freeOverrides[index]) return FreeSpaceRegisters(*bytes);
  return FreeSpaceRegisters(HostFreeBytes(HostPathOf(*found, found->current)));
}

namespace {

// The components of `hostDir` (canonical) below the drive's root, or nothing when the
// directory lies outside the drive.
std::optional<HostComponents> ComponentsBelow(const Drive& drive, const std::string& hostDir) {
  if (drive.hostRoot == "/") return SplitComponents(hostDir, IsHostSeparator);
  if (hostDir == drive.hostRoot) return HostComponents{};
  if (hostDir.compare(0, drive.hostRoot.size(), drive.hostRoot) != 0 || hostDir[drive.hostRoot.size()] != '/') {
    return std::nullopt;
  }
  return SplitComponents(hostDir.substr(drive.hostRoot.size()), IsHostSeparator);
}

std::string DosNameOnDrive(int index, const HostComponents& directory, const std::string& name) {
  const Drive& drive = *DriveAt(index);
  if (index == Table().current && directory == drive.current) return name;
  std::string dosName = std::string(1, static_cast<char>('A' + index)) + ":\\";
  for (const std::string& component : directory) dosName += component + "\\";
  return dosName + name;
}

}  // namespace

std::string DosNameOfHostPath(const std::string& hostPath) {
  const std::filesystem::path path(hostPath);
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") return "";
  // The folder is taken as it really is; the file's own name stays, so that a link
  // is opened and saved as the link.
  const std::string hostDir = CanonicalRoot(path.has_parent_path() ? path.parent_path().string() : ".");
  std::vector<int> order{Table().current};
  for (int index = 0; index < kDriveCount; ++index) {
    if (index != Table().current) order.push_back(index);
  }
  for (int index : order) {
    const Drive* drive = DriveAt(index);
    if (drive == nullptr) continue;
    const std::optional<HostComponents> directory = ComponentsBelow(*drive, hostDir);
    if (!directory) continue;
    const bool typable = std::none_of(directory->begin(), directory->end(), [](const std::string& part) {
      return part.find('\\') != std::string::npos;
    });
    if (!typable || name.find('\\') != std::string::npos) return "";
    return DosNameOnDrive(index, *directory, name);
  }
  return "";
}

std::optional<DosResolvedName> DosResolveName(const std::string& name) {
  // A host name ends at a zero byte, so a name holding one would mean something else.
  if (name.find('\0') != std::string::npos) return std::nullopt;
  std::string rest = name;
  int index = Table().current;
  if (rest.size() >= 2 && rest[1] == ':') {
    index = LetterIndex(rest[0]);
    rest.erase(0, 2);
  }
  const Drive* drive = DriveAt(index);
  if (drive == nullptr) return std::nullopt;

  std::vector<std::string> parts = SplitComponents(rest, IsSeparator);
  std::string last;
  const bool endsInDirectory = rest.empty() || IsSeparator(rest.back());
  if (!endsInDirectory && !parts.empty() && parts.back() != "." && parts.back() != "..") {
    last = parts.back();
    parts.pop_back();
  }
  HostComponents directory;
  if (rest.empty() || !IsSeparator(rest.front())) directory = drive->current;
  AppendNormalised(directory, parts);

  std::string hostDir = drive->hostRoot;
  for (const std::string& component : directory) {
    const std::optional<std::string> entry = LookupDirectory(hostDir, component);
    if (!entry) return std::nullopt;
    hostDir = DosJoinHost(hostDir, *entry);
  }
  return DosResolvedName{hostDir, last};
}

std::vector<std::string> DosListHostDir(const std::string& hostDir) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(hostDir, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> DosLookupEntry(const std::string& hostDir, const std::string& name) {
  struct stat info{};
  if (::lstat(DosJoinHost(hostDir, name).c_str(), &info) == 0) return name;
  const std::string wanted = DosUpper(name);
  for (const std::string& entry : DosListHostDir(hostDir)) {
    if (DosUpper(entry) == wanted) return entry;
  }
  return std::nullopt;
}

std::string DosHostPath(const std::string& name) {
  const std::optional<DosResolvedName> resolved = DosResolveName(name);
  if (!resolved) return "";
  if (resolved->last.empty()) return resolved->hostDir;
  const std::optional<std::string> entry = DosLookupEntry(resolved->hostDir, resolved->last);
  return DosJoinHost(resolved->hostDir, entry.value_or(resolved->last));
}

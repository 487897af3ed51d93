// A disk folder for a scenario run (drive C), fixture files on it, and the script
// pieces that open the Load and Save dialogs.
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scenarios/replay_harness.h"

namespace files_script {

using Bytes = std::vector<uint8_t>;

// A Space first: it dismisses the intro screen, and the main loop ignores it.
inline const std::string kStart = "key Space\n";

// The run's disk lives beside its folder (RunReplay empties the folder itself), made
// fresh for each run; `DriveArgs` mounts it as drive C.
inline std::filesystem::path FreshDisk(const std::string& runName) {
  const std::filesystem::path disk = std::filesystem::path(PIXMORA_SCENARIO_OUT) / (runName + "-disk");
  std::filesystem::remove_all(disk);
  std::filesystem::create_directories(disk);
  return disk;
}
inline std::vector<std::string> DriveArgs(const std::filesystem::path& disk) {
  return {"--drive", "C=" + disk.string()};
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A node that is not a file: a FIFO (anyone can make one) or a character device like
// /dev/null (only root can). False when it cannot be made.
enum class NodeKind { kFifo, kDevice };
inline bool MakeNode(const std::filesystem::path& path, NodeKind kind) {
  std::filesystem::create_directories(path.parent_path());
  if (kind == NodeKind::kFifo) return ::mkfifo(path.c_str(), 0666) == 0;
  return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
}

// The node is still the one made: same inode, same kind.
struct NodeIdentity {
  ino_t inode = 0;
  mode_t type = 0;
  bool operator==(const NodeIdentity&) const = default;
};
inline NodeIdentity IdentityOf(const std::filesystem::path& path) {
  struct stat info{};
  if (::lstat(path.c_str(), &info) != 0) return {};
  return {info.st_ino, static_cast<mode_t>(info.st_mode & S_IFMT)};
}

// A memory-image file holding `data`.
inline Bytes MemoryImage(const Bytes& data) {
  const auto length = static_cast<uint16_t>(data.size());
  Bytes file{0xFD, 0, 0, 0, 0, static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8)};
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

// An image block of w x h pixels with `dataBytes` bytes in all, planes set to `fill`.
inline Bytes BlockData(int w, int h, size_t dataBytes, uint8_t fill) {
  Bytes data{static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>(w >> 8),
             static_cast<uint8_t>(h & 0xFF), static_cast<uint8_t>(h >> 8)};
  data.resize(dataBytes, fill);
  return data;
}

// Save menu item [1] with the path as it is, saving under `name`.
inline std::string SaveAs(const std::string& name) {
  return "key S\nkey 1\nkey Y\ntype " + name + "\nkey Enter\nkey Y\nidle 3\n";
}

// Load menu item [1] up to the picker: the warning and the search page answered Yes.
inline const std::string kOpenPicker = "key L\nkey 1\nkey Y\nkey Y\nidle 3\n";

// The pop-up text line k (30 characters from column 26).
inline std::string PopupText(const ReplayResult& run, int k, int length = 30) {
  return run.TextAt(13 + k, 26, length);
}

}  // namespace files_script

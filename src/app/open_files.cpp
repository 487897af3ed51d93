// Files opened from outside the editor: which kind each is, the load it goes through,
// the question before a frame is lost, the note naming the files left unopened, and
// the line on stderr for a file that could not be opened.
#include "app/open_files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "core/layout.h"
#include "core/state.h"
#include "editwin/draw_modes.h"
#include "files/load_frame.h"
#include "history/undo.h"
#include "palette/palette_files.h"
#include "platform/bios/dropped_files.h"
#include "platform/cannot_fail.h"
#include "platform/dos/dos_drives.h"
#include "platform/dos/dos_files.h"
#include "platform/ega/screen.h"
#include "sets/load_sets.h"
#include "formats/set_file.h"
#include "storage/warnings.h"
#include "ui/disk_checks.h"
#include "ui/popup.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kStepName = "Open File";
constexpr size_t kMessageChars = kLastMessageCol - kMessageCol + 1;

enum class FileKind { kFrame, kSet, kPalette };

struct FileToOpen {
  std::string hostPath;  // as given, for the messages
  std::string dosName;   // the name the editor opens it by ("" when no drive can name it)
  FileKind kind = FileKind::kFrame;
};

std::vector<std::string> gStartFiles;
bool gNoteShown = false;

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The frame file beside a SET file: the first file of its folder, by name, whose SET
// file it is; "" when there is none.
std::string FrameFileOfSet(const fs::path& setPath) {
  const fs::path folder = setPath.has_parent_path() ? setPath.parent_path() : fs::path(".");
  const std::string setName = Upper(setPath.filename().string());
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (Upper(name) != setName && Upper(SetFileName("", name)) == setName) return (folder / name).string();
  }
  return "";
}

FileToOpen Classify(const std::string& hostPath) {
  FileToOpen file{hostPath, DosNameOfHostPath(hostPath), FileKind::kFrame};
  const std::string extension = Upper(fs::path(hostPath).extension().string());
  if (extension == ".PAL") {
    file.kind = FileKind::kPalette;
  } else if (extension == ".SET") {
    file.kind = FileKind::kSet;
    const std::string frameFile = FrameFileOfSet(hostPath);
    if (!frameFile.empty()) file.dosName = DosNameOfHostPath(frameFile);
  } else if (!file.dosName.empty() && DosIsFile(SetFileName("", file.dosName))) {
    file.kind = FileKind::kSet;  // a frame file with its SET file beside it
  }
  return file;
}

// Why a file could not be opened, for the line on stderr (the dialog has said it on
// the screen in the editor's own words).
std::string WhyNotOpened(const FileToOpen& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file.hostPath, error);
  if (!fs::exists(status)) return "no such file";
  if (fs::is_directory(status)) return "a folder, not a file";
  if (!fs::is_regular_file(status)) return "not a regular file";
  if (file.dosName.empty()) return "its name cannot be given on drive C (it holds a \\)";
  std::ifstream in(file.hostPath, std::ios::binary);
  char first = 0;
  if (!in.get(first)) return "empty, or it cannot be read";
  if (static_cast<unsigned char>(first) != 0xFD) return "not a memory-image (BSAVE) file";
  switch (file.kind) {
    case FileKind::kFrame: return "not a single frame of at most 48 x 32 pixels (wrong size or damaged)";
    case FileKind::kSet: return "its set is damaged, or its SET file and frame file are missing or disagree";
    case FileKind::kPalette: return "not a palette file (wrong size)";
  }
  return "it cannot be opened";
}

// Opens one file by its kind; false after its dialog and the line on stderr.
bool OpenFile(const FileToOpen& file) {
  ErrorFlag = 0;
  if (file.dosName.empty()) {
    ShowBadFileNameDialog();
  } else if (file.kind == FileKind::kFrame) {
    LoadFrameFile(file.dosName, FileLookup::Named);
  } else if (file.kind == FileKind::kSet) {
    LoadSetAtFirstSlot(file.dosName);
  } else {
    LoadPaletteFile(file.dosName, FileLookup::Named);
  }
  if (ErrorFlag != 1) return true;
  std::fprintf(stderr, "pixmora: %s: %s\n", file.hostPath.c_str(), WhyNotOpened(file).c_str());
  return false;
}

bool IsActiveFrameEmpty() {
  for (int y = 1; y <= FrameHeight; ++y) {
    for (int x = 1; x <= FrameWidth; ++x) {
      if (ScreenGetPixel(kPreviewOriginX + x, kPreviewOriginY + y) != 0) return false;
    }
  }
  return true;
}

// "Not opened:" and the names, over both message lines.
void ShowNotOpenedNote(const std::vector<std::string>& names) {
  std::string text = "Not opened:";
  for (const std::string& name : names) text += " " + name;
  const std::string line1 = text.substr(0, kMessageChars);
  std::string line2 = text.size() > kMessageChars ? text.substr(kMessageChars) : "";
  if (line2.size() > kMessageChars) line2 = line2.substr(0, kMessageChars - 3) + "...";
  ShowMessageLines(line1, line2);
  gNoteShown = true;
}

// Palettes are all taken; of the frames and sets only the first opens, and the others
// are named on the message lines. `askFirst`: a frame that is not empty is asked for
// before a frame file replaces it.
void OpenFiles(const std::vector<std::string>& paths, bool askFirst) {
  bool picked = false;
  std::vector<std::string> notOpened;
  for (const std::string& path : paths) {
    const FileToOpen file = Classify(path);
    if (file.kind == FileKind::kPalette) {
      CannotFail(OpenFile(file));
      continue;
    }
    if (picked) {
      notOpened.push_back(fs::path(path).filename().string());
      continue;
    }
    picked = true;
    if (askFirst && file.kind == FileKind::kFrame && !IsActiveFrameEmpty()) {
      AbortFlag = 0;
      ActiveFrameWarning();
      if (AbortFlag == 1) {
        AbortFlag = 0;
        continue;
      }
    }
    CannotFail(OpenFile(file));
  }
  ShowDrawMode();
  // The mode's name is shown: the main loop's first pass must not print it over the note.
  ShownDrawMode = DrawMode;
  if (!notOpened.empty()) ShowNotOpenedNote(notOpened);
}

}  // namespace

bool SetFilesToOpenAtStart(const std::vector<std::string>& hostPaths, std::string& error) {
  gStartFiles.clear();
  if (hostPaths.empty()) return true;
  std::error_code ec;
  for (const std::string& path : hostPaths) gStartFiles.push_back(fs::absolute(path, ec).string());
  const fs::path folder = fs::path(gStartFiles.front()).parent_path();
  if (::chdir(folder.c_str()) == 0) return true;
  error = folder.string() + ": " + std::error_code(errno, std::generic_category()).message();
  return false;
}

bool HasFilesToOpenAtStart() { return !gStartFiles.empty(); }

void OpenFilesAtStart() {
  if (gStartFiles.empty()) return;
  OpenFiles(gStartFiles, false);
  RecordStep(kStepName);
}

bool OpenDroppedFiles() {
  const std::vector<std::string> dropped = TakeDroppedFiles();
  if (dropped.empty()) return false;
  ClearOpenNote();
  OpenFiles(dropped, true);
  RecordStep(kStepName);
  return true;
}

void ClearOpenNote() {
  if (!gNoteShown) return;
  gNoteShown = false;
  ShowDrawMode();
}

// Save Sequential Frame Set, Save Random Frame Set, Show Save Calculations, and the
// save-name dialog and the write of a set's two files.
#include "sets/save_sets.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/draw_modes.h"
#include "editwin/onion_skin.h"
#include "editwin/plot.h"
#include "files/array_files.h"
#include "files/file_dialogs.h"
#include "formats/set_file.h"
#include "platform/ascii.h"
#include "platform/cannot_fail.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/dos_search.h"
#include "sets/set_screen.h"
#include "storage/frame_picker.h"
#include "storage/pages.h"
#include "ui/disk_checks.h"
#include "ui/popup.h"

namespace {

constexpr int kRandomSetCap = 256;
constexpr const char* kBlankLine = "                              ";
constexpr const char* kSequentialHeading = "|   SAVE  A SEQUENTIAL SET   |";
constexpr const char* kRandomHeading = "|     SAVE  A RANDOM SET     |";

int CurrentArraySize() { return ArrayDim(FrameWidth, FrameHeight); }

std::string FrameSizeLine() {
  return " Frame Size =" + NumberText(FrameWidth) + "x" + NumberText(FrameHeight);
}

void PrintLines(int firstK, std::span<const char* const> lines) { PopupLines(lines, firstK); }

// Brings page p onto the screen (NextPage turns 1..6 round; a page that cannot be
// shown stops the turning).
void TurnToPage(int page) {
  for (int turns = 0; turns < kStoragePages && CurrentPage != page; ++turns) NextPage();
}

// Takes `count` frames from slot s1 of the page on screen onward into the set buffer,
// turning to the next page after slot 48 (also after the last frame).
void GatherSequentialFrames(std::vector<uint16_t>& set, int s1, int count) {
  const int arraySize = CurrentArraySize();
  std::vector<uint16_t> frame = MakeBlockBuffer(FrameWidth, FrameHeight);
  int slot = s1;
  for (int i = 1; i <= count; ++i) {
    if (CopySlotFrame(slot, frame)) {
      std::copy_n(frame.begin(), arraySize, set.begin() + static_cast<long>(i - 1) * arraySize);
    }
    if (++slot > kSlotsPerPage) {
      slot = 1;
      NextPage();
    }
  }
}

void ShowSequentialIntro(int limit) {
  static constexpr const char* kLines[] = {
      " This option will save a set  ", " of frames in the sequence    ", " that they appear in on the  ",
      " storage pages. You will be  ",  " asked to indicate the first ", " frame to be saved, and the  ",
      " last frame to be saved. The ", " last frame to be saved may be", " on a differrent page than the",
      " first. The number of frames  ", " you can save is dependent on ", " the current frame size.      ",
  };
  OpenPopup();
  PrintPopupHeading(kSequentialHeading);
  PrintLines(3, kLines);
  PrintPopupLines({{15, kBlankLine}, {16, FrameSizeLine()}, {17, " Max. Saved Frames =" + NumberText(limit)}});
  PressSpaceToContinue();
  ClosePopup();
}

void ShowRandomIntro(int limit) {
  static constexpr const char* kLines[] = {
      " This option will save a set  ", " of frames in the order that  ", " you choose. You may select   ",
      " any frame from any page up   ", " to a maximum limit of 256    ", " frames. The actual number of ",
      " frames that may be saved is  ", " dependent on the current",      " frame size.   ",
  };
  OpenPopup();
  PrintPopupHeading(kRandomHeading);
  PrintLines(3, kLines);
  PrintPopupLines({{12, kBlankLine},
                   {13, FrameSizeLine()},
                   {14, kBlankLine},
                   {15, " Max. Saved Frames =" + NumberText(limit)},
                   {16, kBlankLine},
                   {17, kBlankLine},
                   {18, kBlankLine}});
  PressSpaceToContinue();
  ClosePopup();
}

// The random selection: frames copied into `set` until [Esc] or the limit; the count.
int SelectRandomFrames(std::vector<uint16_t>& set, int limit) {
  return ChooseFrames(set, CurrentArraySize(), limit, [](int i) {
    ShowMessageLines("Save Random Set:Select " + OrdinalWords[static_cast<size_t>(i)] + " frame to save.",
                     "Press [Esc] to end selection.");
  });
}

// File names are looked up without regard to case.
bool IsSameName(std::string_view a, std::string_view b) { return EqualsIgnoringCase(a, b); }

// The frame file would be written over by its own SET file, and the set could never
// be loaded: the dialog says so.
void ShowNamedLikeSetFileDialog(const std::string& fullName) {
  ShowErrorDialog({{4, " Bad File Name Error."},
                   {6, " The file:"},
                   {7, ">" + fullName.substr(fullName.find_last_of("\\/:") + 1)},
                   {8, " has the name of its own .SET"},
                   {9, " file. Please give the frame "},
                   {10, " file another name.          "}});
}

// The frame file of another name beside `fullName` that the SET file `setName` belongs
// to: its own SET file by the name rule is that one (WALK.PIC and WALK.ANI share
// WALK.SET), and it loads with it. "" when there is none, or the SET file is damaged.
std::string OtherFrameFileOfSet(const std::string& fullName, const std::string& setName) {
  std::vector<uint8_t> bytes;
  if (!DosIsFile(setName) || !DosReadFile(setName, kSetFileBytes, bytes)) return "";
  const DecodedSet setFile = DecodeSetFile(bytes);
  if (setFile.fault != SetFault::kNone) return "";
  const size_t folderEnd = DosLastPartStart(fullName);
  const std::string folder = fullName.substr(0, folderEnd);
  const std::string frameName = fullName.substr(folderEnd);
  const std::string setBase = SetFileBeside(frameName);
  constexpr size_t kLargestFrameFile = kMemoryImageHeaderBytes + 2 * kMaxSetWords + 1;
  for (const std::string& name : DosListFolder(folder)) {
    if (IsSameName(name, frameName) || NameSetFiles(name).fault == SetNameFault::kOwnSetFile || !IsSameName(SetFileBeside(name), setBase)) continue;
    if (!DosReadFile(folder + name, kLargestFrameFile, bytes)) continue;
    if (CheckFrameFileBytes(setFile.info, bytes) == SetFault::kNone) return name;
  }
  return "";
}

// Before a save replaces a SET file that belongs to another frame file, the user is
// asked: that frame file could not be loaded afterwards. False for No.
bool MayReplaceSetFile(const std::string& fullName, const std::string& setName) {
  const std::string owner = OtherFrameFileOfSet(fullName, setName);
  if (owner.empty()) return true;
  const std::string setBase = SetFileBeside(fullName.substr(DosLastPartStart(fullName)));
  const std::string line = " " + setBase + " belongs to " + owner + ".";
  OpenPopup();
  if (line.size() <= 30) {
    PrintPopupLines({{5, line}, {7, " Replace it?"}});
  } else {
    PrintPopupLines({{5, " " + setBase + " belongs to"}, {6, " " + owner + "."}, {8, " Replace it?"}});
  }
  const bool yes = AskYes();
  ClosePopup();
  return yes;
}

}  // namespace

int RandomSetLimit(int arraySize) { return std::min(MaxSetFrames(arraySize), kRandomSetCap); }

int SequentialFrameCount(int s1, int p1, int s2, int p2) {
  if (p1 == p2) return s2 - s1 + 1;
  const int pagesBetween = (p2 - p1 - 1 + kStoragePages) % kStoragePages;
  return (kSlotsPerPage - s1 + 1) + pagesBetween * kSlotsPerPage + s2;
}

void ShowSaveCalculations() {
  const int arraySize = CurrentArraySize();
  OpenPopup();
  PrintPopupHeading("|   SHOW SAVE CALCULATIONS   |");
  PrintPopupLines({{4, FrameSizeLine()},
                   {6, " Max. Saved Frames =" + NumberText(MaxSetFrames(arraySize))},
                   {8, " Array Size =" + NumberText(arraySize) + "elements"},
                   {9, " (i.e. DIM ARRAY%(" + NumberText(arraySize) + "))"},
                   {11, " Single Frame File Size =" + NumberText(arraySize * 2 + kMemoryImageHeaderBytes)},
                   {12, "(elements * 2 + 7 byte header)"}});
  PressSpaceToContinue();
  ClosePopup();
}

void SaveSequentialSet() {
  const int arraySize = CurrentArraySize();
  const int limit = MaxSetFrames(arraySize);
  ShowSequentialIntro(limit);
  ShowMessageLines("Save Sequential: Select FIRST frame to ", "                 save.");
  int s1 = 1;
  if (!PickSlot(s1)) return ShowDrawMode();
  const int p1 = CurrentPage;
  ShowMessageLines("Save Sequential: Select LAST frame to ", "                 save.");
  int count = 0;
  // A count over the limit, or below 1 (the last slot before the first on one page),
  // asks for the last frame again, saying why.
  for (;;) {
    int s2 = 1;
    if (!PickSlot(s2)) return ShowDrawMode();
    count = SequentialFrameCount(s1, p1, s2, CurrentPage);
    if (count >= 1 && count <= limit) break;
    if (count < 1) ShowMessageLines("Save Sequential: LAST frame is before the", "                 FIRST. Select it again.");
    else ShowMessageLines("Save Sequential: more than" + NumberText(limit) + "frames.", "                 Select LAST frame again.");
  }

  OpenPopup();
  std::string fullName;
  if (!AskSaveName(kSequentialHeading, fullName)) return ShowDrawMode();
  ShowMessageLines("Working...");
  TurnToPage(p1);
  std::vector<uint16_t> set(static_cast<size_t>(arraySize) * static_cast<size_t>(count) + 1, 0);
  WriteFrameSet(fullName, set, count, [&](std::vector<uint16_t>& into) { GatherSequentialFrames(into, s1, count); });
  ShowDrawMode();
}

void SaveRandomSet() {
  const int arraySize = CurrentArraySize();
  const int limit = RandomSetLimit(arraySize);
  ShowRandomIntro(limit);
  const std::vector<uint16_t> activeCopy = CopyActiveFrame();
  std::vector<uint16_t> set(static_cast<size_t>(arraySize) * static_cast<size_t>(limit) + 1, 0);
  // The chosen frames are shown without the onion skin; it comes back with the frame.
  PauseOnionSkin();
  const int count = SelectRandomFrames(set, limit);
  if (count > 0) {
    OpenPopup();
    std::string fullName;
    if (AskSaveName(kRandomHeading, fullName)) {
      ShowMessageLines("Saving...");
      WriteFrameSet(fullName, set, count);
    }
  }
  DrawActiveFrameBack(activeCopy);
  ResumeOnionSkin();
  RedrawEditWindow();
  ShowDrawMode();
}

bool AskSaveName(std::string_view heading, std::string& fullName) {
  AskSavePath(heading);
  const std::string name = AskFileName(7, {"Filename?"}, kFileNameChars);
  const bool yes = ConfirmSaveAs(10, name);
  ClosePopup();
  fullName = CurrentPath + name;
  return yes;
}

void WriteFrameSet(const std::string& fullName, std::vector<uint16_t>& set, int count,
                   const std::function<void(std::vector<uint16_t>&)>& gather) {
  const int arraySize = CurrentArraySize();
  const SetInfo info{static_cast<int16_t>(count), static_cast<int16_t>(FrameWidth),
                     static_cast<int16_t>(FrameHeight), static_cast<int16_t>(arraySize), CurrentPalette};
  CheckTargetDrive(fullName);
  if (ErrorFlag == 1) return;
  // The SET file lies beside the frame file, named after it; a name under which no set
  // may be saved is refused before anything is written.
  const SetFileNames names = NameSetFiles(fullName);
  if (names.fault == SetNameFault::kOwnSetFile) return ShowNamedLikeSetFileDialog(fullName);
  if (names.fault != SetNameFault::kNone) return ShowBadFileNameDialog();
  const std::string& setName = names.setFile;
  // No leaves both files as they were.
  if (!MayReplaceSetFile(fullName, setName)) {
    AbortFlag = 1;
    return;
  }
  // The two files are one set: there is room for both, and neither replaces its old
  // file unless both were written, so a failed save leaves the old set whole.
  const int32_t dataBytes = int32_t{arraySize} * count * 2;
  CheckFreeSpace(kSetFileBytes + dataBytes + kMemoryImageHeaderBytes);
  if (ErrorFlag == 1) return;
  if (gather) gather(set);
  const std::optional<EncodedSet> encoded = EncodeFrameSet(info, set);
  if (!encoded) return ShowBadFileNameDialog();
  ErrorFlag = 0;
  const DosFileBytes files[] = {{setName, encoded->setFile}, {fullName, encoded->frameFile}};
  SaveFilesTogether(files);
}

// Load a Set Sequentially and Load a Set Randomly: search page, picker, the set's two
// files, the frame-size question, the palette, and placing the frames.
#include "sets/load_sets.h"

#include <optional>
#include <span>

#include "core/layout.h"
#include "core/main_screen.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/draw_modes.h"
#include "editwin/plot.h"
#include "files/array_files.h"
#include "files/file_dialogs.h"
#include "formats/palette_file.h"
#include "palette/palette.h"
#include "platform/cannot_fail.h"
#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"
#include "sets/set_screen.h"
#include "storage/blocks.h"
#include "storage/frame_picker.h"
#include "storage/pages.h"
#include "storage/set_frames.h"
#include "ui/disk_checks.h"
#include "ui/file_picker.h"
#include "ui/popup.h"

namespace {

// What the command keeps while the picker has the screen.
struct Kept {
  std::vector<uint16_t> activeFrame;
};

struct LoadedSet {
  SetInfo info;
  std::vector<uint16_t> set;
};

void ShowFrameTooLargeDialog() {
  ShowErrorDialog({{4, " Frame Size Too Large.        "},
                   {6, " There are two possible causes"},
                   {7, " for this error:              "},
                   {9, " 1. The .SET file is dammaged,"},
                   {10, "  defective, or bogus.        "},
                   {12, " 2. The graphics that you are "},
                   {13, "  attempting to load were     "},
                   {14, "  created by Pixmora Max      "},
                   {15, "  and are too large           "},
                   {16, "  for this program.           "}});
}

void ShowFaultDialog(SetFault fault, const std::string& fileName) {
  switch (fault) {
    case SetFault::kNone: return;
    case SetFault::kWrongType: return ShowWrongFileTypeDialog(fileName);
    case SetFault::kFrameTooLarge: return ShowFrameTooLargeDialog();
    case SetFault::kWrongSize: return ShowWrongFileSizeDialog(fileName);
    // A SET file whose own values are impossible: the SET file is named, not its frame file.
    case SetFault::kBadLayout: return ShowWrongFileSizeDialog(fileName, kDamagedReason);
  }
}

// Steps 1 to 5 of both loads: the search page, the picker and the two files. `kept`
// is filled before the picker runs, so the end step can always draw the frame back.
std::optional<LoadedSet> PickAndReadSet(const char* heading, Kept& kept) {
  kept.activeFrame = CopyActiveFrame();
  const std::optional<std::string> name = PickFileToLoad(heading);
  if (!name) return std::nullopt;
  LoadedSet loaded;
  if (!ReadFrameSet(*name, loaded.info, loaded.set)) return std::nullopt;
  return loaded;
}

// The frame-size question; Yes makes the set's size the frame size.
void AskFrameSizeChange(const SetInfo& info) {
  OpenPopup();
  PrintPopupLines({{0, kPopupDashes},
                   {1, "|    FRAME SIZE MIS-MATCH    |"},
                   {2, kPopupDashes},
                   {4, " The frame set that was just  "},
                   {5, " loaded has a different width "},
                   {6, " and height from the current  "},
                   {7, " frame size.                  "},
                   {9, " Current Width =" + NumberText(FrameWidth)},
                   {10, " Current Height =" + NumberText(FrameHeight)},
                   {12, " New Width =" + NumberText(info.frameWidth)},
                   {13, " New Height =" + NumberText(info.frameHeight)},
                   {15, " Change to new frame size?"}});
  if (!AskYes()) return;
  FrameWidth = info.frameWidth;
  FrameHeight = info.frameHeight;
  KeepStoredPointsInFrame();
}

bool SizeDiffers(const SetInfo& info) {
  return info.frameWidth != FrameWidth || info.frameHeight != FrameHeight;
}

// Empties the preview box and the whole edit window (old boundary lines included) and
// draws the borders of the frame size now in force.
void ClearForSetFrames() {
  const PointerHidden hidden;
  ClearRect(kActiveArea);
  ClearRect(kEditInterior);
  DrawFrameBoundaryLines(15);
}

void TakeSetPalette(const SetInfo& info) {
  // A SET file made elsewhere may hold any word: the palette keeps the EGA colour the
  // screen shows for it, so a later save writes that colour.
  for (size_t n = 0; n < CurrentPalette.size(); ++n) {
    CurrentPalette[n] = EgaColorOfWord(static_cast<uint16_t>(info.palette[n]));
  }
  ApplyCurrentPalette();
}

// The end of every path: the active frame back in the preview box and edit window.
void EndSetLoad(const Kept& kept) {
  if (!kept.activeFrame.empty()) DrawActiveFrameBack(kept.activeFrame);
  RedrawEditWindow();
  ShowStatusLine();
  ShowDrawMode();
}

void PlaceSequentially(const LoadedSet& loaded) {
  // The pop-up closes before anything is cleared: closing puts back the screen under it.
  if (SizeDiffers(loaded.info)) {
    AskFrameSizeChange(loaded.info);
    ClosePopup();
    ClearForSetFrames();
  }
  TakeSetPalette(loaded.info);
  ShowMessageLines("Load Sequential: Select frame to begin", "                 loading at.");
  int slot = 1;
  if (!PickSlot(slot)) return;
  PlaceSetFrames(loaded.set, loaded.info.arraySize, loaded.info.frameCount, slot);
}

void PlaceRandomly(const LoadedSet& loaded) {
  if (SizeDiffers(loaded.info)) {
    AskFrameSizeChange(loaded.info);
    ClosePopup();
  }
  TakeSetPalette(loaded.info);
  ClearForSetFrames();
  ShowMessageLines("Random Load: Select frame to store", " the current image.");
  for (int i = 1; i <= loaded.info.frameCount; ++i) {
    ShowSetFrame(loaded.set, loaded.info.arraySize, i, kActiveArea.x1, kActiveArea.y1);
    if (ErrorFlag == 1) return;
    int slot = 1;
    if (!PickSlot(slot)) return;
    ShowSetFrame(loaded.set, loaded.info.arraySize, i, FrameSlots[static_cast<size_t>(slot)].x,
                 FrameSlots[static_cast<size_t>(slot)].y);
    if (ErrorFlag == 1) return;
  }
}

void LoadSet(const char* heading, void (*place)(const LoadedSet&)) {
  Kept kept;
  if (const std::optional<LoadedSet> loaded = PickAndReadSet(heading, kept)) place(*loaded);
  EndSetLoad(kept);
}

}  // namespace

bool ReadFrameSet(const std::string& name, SetInfo& info, std::vector<uint16_t>& set) {
  return ReadFrameSetFiles(CurrentPath + name, FileLookup::Search, info, set);
}

bool ReadFrameSetFiles(const std::string& frameName, FileLookup lookup, SetInfo& info,
                       std::vector<uint16_t>& set) {
  const std::string setName = SetFileName("", frameName);
  CheckNamedFileExists(setName);
  if (ErrorFlag == 1) return false;
  std::vector<uint8_t> bytes;
  if (!ReadFileBytesOrShowDialog(setName, kSetFileBytes, bytes)) return false;
  // Values that no frame file can match are refused before the frame file is read.
  DecodedSet decoded = DecodeSetFile(bytes);
  if (decoded.fault != SetFault::kNone) {
    ShowFaultDialog(decoded.fault, setName);
    return false;
  }
  CheckFileFound(frameName, lookup);
  if (ErrorFlag == 1) return false;
  if (!ReadFileBytesOrShowDialog(frameName, kMaxImageFileBytes, bytes)) return false;
  DecodeFrameFile(decoded, bytes);
  // A frame file whose header gives another size than its SET file is not "too large":
  // the two disagree (one of them was replaced without the other).
  if (decoded.fault == SetFault::kWrongSize && FrameFileDisagrees(decoded.info, bytes)) {
    ShowSetMismatchDialog(frameName);
  } else {
    ShowFaultDialog(decoded.fault, frameName);
  }
  if (decoded.fault != SetFault::kNone) return false;
  ErrorFlag = 0;
  info = decoded.info;
  set = std::move(decoded.set);
  return true;
}

void LoadSetAtFirstSlot(const std::string& frameName) {
  Kept kept;
  kept.activeFrame = CopyActiveFrame();
  LoadedSet loaded;
  if (ReadFrameSetFiles(frameName, FileLookup::Named, loaded.info, loaded.set)) {
    const bool resized = SizeDiffers(loaded.info);
    FrameWidth = loaded.info.frameWidth;
    FrameHeight = loaded.info.frameHeight;
    if (resized) ClearForSetFrames();
    TakeSetPalette(loaded.info);
    while (CurrentPage != 1) NextPage();
    int slot = 1;
    PlaceSetFrames(loaded.set, loaded.info.arraySize, loaded.info.frameCount, slot);
  }
  EndSetLoad(kept);
}

void LoadSetSequentially() { LoadSet("|  LOAD  A SET SEQUENTIALLY  |", PlaceSequentially); }

void LoadSetRandomly() { LoadSet("|    LOAD  A SET RANDOMLY    |", PlaceRandomly); }

// The pages, the screen keeping and the save shared by the palette and pattern files.
#include "palette/file_steps.h"

#include "core/layout.h"
#include "core/main_screen.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/draw_modes.h"
#include "editwin/plot.h"
#include "files/file_dialogs.h"
#include "files/memory_image.h"
#include "platform/ega/image_block.h"
#include "storage/blocks.h"
#include "ui/disk_checks.h"
#include "ui/file_picker.h"
#include "ui/popup.h"

namespace {

// The longest name part of a DOS 8.3 file name; the extension is appended after typing and does
// not count against it.
constexpr int kNameChars = 8;

}  // namespace

void PrintTitle(std::string_view title) {
  ClearPopup();
  PrintPopupLines({{0, kPopupDashes}, {1, std::string(title)}, {2, kPopupDashes}});
}

void AskSavePath(std::string_view title) {
  for (;;) {
    PrintTitle(title);
    PrintPopupLines({{4, "Save on path:"}, {5, "PATH>" + ShownPath()}});
    // Yes is the only way out. After No the page is printed afresh, so ShownPath() is read again
    // and the user confirms the path as it stands after AskNewPath.
    if (AskYes()) return;
    ErasePrompt();
    PrintPopupLines({{7, "Enter new path:"}});
    AskNewPath(8);
  }
}

void AskSearchPath(std::string_view title, int newPathK) {
  for (;;) {
    PrintTitle(title);
    PrintPopupLines({{4, " Search on path:"}, {5, ">" + ShownPath()}});
    if (AskYes()) return;
    ClearPopup();
    PrintPopupLines({{newPathK, " New Path?"}});
    AskNewPath(newPathK + 1);
  }
}

std::string AskFileName(int k, std::string_view extension) {
  ErasePrompt();
  PrintPopupLines({{k, "Filename?"}, {k + 1, " (8 Characters - No Extension)"}});
  return AskAfterPrompt(k + 2, kNameChars) + std::string(extension);
}

bool ConfirmSaveAs(int k, const std::string& fileName) {
  PrintPopupLines({{k, "Save as:"}, {k + 1, "PATH>" + ShownPath()}, {k + 2, "FILE>" + fileName}});
  return AskYes();
}

KeptScreen KeepScreen() {
  // The pointer is hidden so that it does not end up inside the grabbed blocks.
  HideMouse();
  KeptScreen kept{GrabBlock(kStorageArea), GrabBlock(ActiveFrameRect())};
  ShowMouse();
  return kept;
}

std::optional<std::string> PickAndConfirm(const std::string& mask, std::string_view question) {
  std::string name;
  PickFile(mask, name);
  // An empty result means either a failed pick or the answer No; only the failed pick is marked by
  // ErrorFlag = 1 here.
  if (ErrorFlag == 1) return std::nullopt;
  OpenPopup();
  PrintPopupLines({{5, std::string(question) + name + " ?"}});
  // The pop-up is not closed: the main screen is drawn again over it.
  if (!AskYes()) return std::nullopt;
  return name;
}

void RestoreScreen(const KeptScreen& kept, PutAction frameAction) {
  HideMouse();
  ScreenClear();
  DrawMainScreen();
  // The blocks were taken from these very places, so putting them back cannot fail.
  if (kept.storage) (void)ScreenPutBlock(kStorageArea.x1, kStorageArea.y1, *kept.storage, PutAction::Copy);
  if (kept.frame) {
    (void)ScreenPutBlock(kPreviewOriginX + 1, kPreviewOriginY + 1, *kept.frame, frameAction);
  }
  ShowMouse();
  // Comes after the frame block is back, because the edit window is rebuilt from the frame on the
  // screen.
  RedrawEditWindow();
  ShowDrawMode();
}

std::optional<std::vector<uint8_t>> ReadCheckedFile(const std::string& fullName, int dataBytes) {
  CheckFileExists(fullName);
  if (ErrorFlag == 1) return std::nullopt;
  std::vector<uint8_t> file;
  // The size covers header and data: a palette with 32 data bytes makes a file of 7 + 32 = 39.
  const auto fileBytes = static_cast<size_t>(kMemoryImageHeaderBytes + dataBytes);
  if (!ReadFileBytesOrShowDialog(fullName, fileBytes, file)) return std::nullopt;
  const FileCheck check = CheckImageBytes(file, dataBytes);
  if (check != FileCheck::Passed) {
    ShowFileCheckDialog(check, fullName);
    return std::nullopt;
  }
  return file;
}

void WriteSmallFile(const std::string& fullName, const std::vector<uint16_t>& words, int dataBytes) {
  HideMouse();
  ClearMessageLines();
  PrintAt(1, MessageColumn, "Saving...");
  ShowMouse();
  CheckTargetDrive(fullName);
  if (ErrorFlag == 1) return;
  // The space check counts the header too, while the save below is given the data size alone.
  CheckFreeSpace(kMemoryImageHeaderBytes + dataBytes);
  if (ErrorFlag == 1) return;
  // Cleared so that a 1 found after the return comes from the save itself.
  ErrorFlag = 0;
  SaveArrayToFile(fullName, words, dataBytes);
}

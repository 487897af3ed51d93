// Save Active Frame: the frame shown in the pop-up, the path and name pages, the checks
// and the write of the single-frame file.
#include "files/save_frame.h"

#include <string>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/draw_modes.h"
#include "files/file_dialogs.h"
#include "files/memory_image.h"
#include "platform/cannot_fail.h"
#include "platform/ega/image_block.h"
#include "ui/disk_checks.h"
#include "ui/popup.h"

namespace {

constexpr int kNameChars = 12;

// The path page, asked again until the user accepts the path shown.
void AskSavePath(const std::vector<uint16_t>& frame) {
  for (;;) {
    ClearPopup();
    HideMouse();
    // The active frame at actual size in the pop-up's top-left corner.
    CannotFail(ScreenPutBlock(200, 96, frame, PutAction::Xor));
    ShowMouse();
    PrintPopupLines({{4, kPopupDashes},
                     {5, "      SAVE ACTIVE FRAME       "},
                     {6, kPopupDashes},
                     {7, "Save on path:"},
                     {8, "PATH>" + ShownPath()}});
    if (AskYes()) return;
    ErasePrompt();
    PrintPopupLines({{10, "Enter new path:"}});
    AskNewPath(11);
  }
}

// The name page; false when the user declined the "Save as:" question.
bool AskSaveName(std::string& name) {
  ErasePrompt();
  PrintPopupLines({{10, "Filename?"}});
  name = AskAfterPrompt(11, kNameChars);
  PrintPopupLines({{13, "Save as:"}, {14, "PATH>" + ShownPath()}, {15, "FILE>" + name}});
  const bool yes = AskYes();
  ClosePopup();
  return yes;
}

void WriteFrameFile(const std::string& fullName, const std::vector<uint16_t>& frame, int arrayDim) {
  HideMouse();
  ClearMessageLines();
  PrintAt(kMessageRow, MessageColumn, "Saving...");
  ShowMouse();
  CheckTargetDrive(fullName);
  if (ErrorFlag == 1) return;
  CheckFreeSpace(2 * arrayDim + 7);
  if (ErrorFlag == 1) return;
  ErrorFlag = 0;
  SaveArrayToFile(fullName, frame, 2 * arrayDim);
}

}  // namespace

void SaveActiveFrame(const std::vector<uint16_t>& frame, int arrayDim) {
  AskSavePath(frame);
  std::string name;
  if (AskSaveName(name)) WriteFrameFile(CurrentPath + name, frame, arrayDim);
  ShowDrawMode();
}

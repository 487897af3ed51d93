// Save Active Frame: the frame shown in the pop-up, the path and name pages, the checks
// and the write of the single-frame file.
#include "files/save_frame.h"

#include <string>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/draw_modes.h"
#include "files/array_files.h"
#include "files/file_dialogs.h"
#include "platform/cannot_fail.h"
#include "platform/ega/image_block.h"
#include "ui/disk_checks.h"
#include "ui/popup.h"

void SaveFrameFile(const std::string& fullName, const std::vector<uint16_t>& frame, int arrayDim) {
  SaveArrayWithChecks(fullName, frame, 2 * arrayDim);
  if (ErrorFlag == 0) LastFrameFile = fullName;
}

void SaveActiveFrame(const std::vector<uint16_t>& frame, int arrayDim) {
  AskSavePathOnPage(7, [&frame] {
    ClearPopup();
    HideMouse();
    // The active frame at actual size in the pop-up's top-left corner.
    CannotFail(ScreenPutBlock(200, 96, frame, PutAction::Xor));
    ShowMouse();
    PrintPopupLines({{4, kPopupDashes}, {5, "      SAVE ACTIVE FRAME       "}, {6, kPopupDashes}});
  });
  const std::string name = AskFileName(10, {"Filename?"}, kFileNameChars);
  const bool yes = ConfirmSaveAs(13, name);
  ClosePopup();
  if (yes) SaveFrameFile(CurrentPath + name, frame, arrayDim);
  ShowDrawMode();
}

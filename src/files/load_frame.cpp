// Load Single Frame: search page, picker, checks, and the loaded block as active frame.
#include "files/load_frame.h"

#include <span>
#include <vector>

#include "core/layout.h"
#include "core/main_screen.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/draw_modes.h"
#include "editwin/plot.h"
#include "files/array_files.h"
#include "files/file_dialogs.h"
#include "formats/memory_image.h"
#include "platform/ega/image_block.h"
#include "platform/ega/screen.h"
#include "storage/pages.h"
#include "storage/warnings.h"
#include "ui/disk_checks.h"
#include "ui/file_picker.h"
#include "ui/popup.h"

namespace {

void ShowWrongSingleFrameSizeError(const std::string& name, int32_t dataBytes) {
  // The 779 in the text counts the header: 386 words * 2 + 7. The number on the last line is the
  // data size that the parse reported.
  ShowErrorDialog({{4, " Wrong File Size Error."},
                   {6, " The file:"},
                   {7, ">" + name},
                   {8, " is too large.              "},
                   {9, std::string(28, ' ')},
                   {10, " The maximum file size for a  "},
                   {11, " single frame is 779 bytes.   "},
                   {12, "(ArrayDim * 2 + 7 byte header)"},
                   {14, " Please consult the "},
                   {15, " documentation for details."},
                   {17, " " + std::to_string(dataBytes)}});
}

// The dialog of a failed check; the single-frame limit has its own size dialog.
void ShowSingleFrameError(const SingleFrameFile& frame, const std::string& name) {
  if (frame.check == FileCheck::WrongSize) ShowWrongSingleFrameSizeError(name, frame.dataBytes);
  else ShowFileCheckDialog(frame.check, name);
}

void ShowAsActiveFrame(std::span<const uint16_t> loadedWords) {
  // The size is set before anything is drawn, because the clearing below and the loops of
  // RedrawEditWindow both run to FrameWidth and FrameHeight.
  FrameWidth = kMaxFrameWidth;
  FrameHeight = kMaxFrameHeight;
  KeepStoredPointsInFrame();
  HideMouse();
  // The block is drawn by XOR, so the area must be 0 for its colours to come out right: 5 over 0
  // gives 5, but 5 over an old 5 gives 0.
  ScreenFillRect(kActiveArea.x1, kActiveArea.y1, kActiveArea.x2, kActiveArea.y2, 0);
  // RedrawEditWindow skips cells of colour 0, so pixels of the previous frame would stay visible
  // without this.
  ScreenFillRect(1, 1, FrameWidth * kCellSizePx, FrameHeight * kCellSizePx, 0);
  // A block that is refused draws nothing and sets ErrorFlag = 1; the steps below still run and
  // show an empty frame.
  ShowLoadedFrame(loadedWords);
  ShowMouse();
  RedrawEditWindow();
  ShowStatusLine();
}

}  // namespace

void LoadSingleFrame() {
  ClosePopup();
  ActiveFrameWarning();
  if (AbortFlag == 1) {
    // The flag is used up here, so that a refusal now is not taken for one by a later command.
    AbortFlag = 0;
    return;
  }
  const std::optional<std::string> name = PickFileToLoad("|    LOAD  A SINGLE FRAME    |");
  if (!name) return;
  // CurrentPath is read only after the pick, since the search page may have changed it.
  LoadFrameFile(CurrentPath + *name);
}

void LoadFrameFile(const std::string& fullName, FileLookup lookup) {
  CheckFileFound(fullName, lookup);
  if (ErrorFlag == 1) return;
  std::vector<uint8_t> file;
  if (!ReadFileBytesOrShowDialog(fullName, kMaxImageFileBytes, file)) return;
  const SingleFrameFile frame = ParseSingleFrameFile(file);
  // Up to this point the active frame is untouched, so a file that fails a check costs the user
  // nothing.
  if (frame.check != FileCheck::Passed) {
    ShowSingleFrameError(frame, fullName);
    return;
  }
  ShowAsActiveFrame(frame.block);
  // ShowLoadedFrame cleared the flag before drawing, so 1 here means the block was refused, and
  // LastFrameFile keeps the earlier name.
  if (ErrorFlag == 0) LastFrameFile = fullName;
}

// Ctrl+S: one question, then the save of the active frame under its last name.
#include "files/save_again.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/mouse.h"
#include "core/state.h"
#include "editwin/draw_modes.h"
#include "files/save_frame.h"
#include "platform/cannot_fail.h"
#include "platform/ega/image_block.h"
#include "storage/blocks.h"
#include "storage/pages.h"
#include "ui/popup.h"

namespace {

constexpr size_t kPopupWidthChars = 30;
constexpr int kQuestionK = 7;
constexpr int kNameK = kQuestionK + 1;
constexpr int kNameLines = 4;

// The name from pop-up line kNameK on: ">" and as much as fits, the rest on the lines
// below it.
void PrintNameLines(const std::string& name) {
  std::string line = ">" + name;
  for (int k = kNameK; k < kNameK + kNameLines && !line.empty(); ++k) {
    PrintPopupLines({{k, line.substr(0, kPopupWidthChars)}});
    line.erase(0, std::min(line.size(), kPopupWidthChars));
  }
}

}  // namespace

void SaveFrameAgain() {
  const std::optional<std::vector<uint16_t>> frame = GrabBlock(ActiveFrameRect());
  if (!frame) return;
  const int arrayDim = ArrayDim(FrameWidth, FrameHeight);
  OpenPopup();
  if (LastFrameFile.empty()) {
    SaveActiveFrame(*frame, arrayDim);
    return;
  }
  HideMouse();
  // The active frame at actual size in the pop-up's top-left corner, as the save shows it.
  CannotFail(ScreenPutBlock(200, 96, *frame, PutAction::Xor));
  ShowMouse();
  PrintPopupLines({{4, kPopupDashes}, {5, "      SAVE ACTIVE FRAME       "}, {6, kPopupDashes}});
  PrintPopupLines({{kQuestionK, " Save again as:"}});
  PrintNameLines(LastFrameFile);
  const bool yes = AskYes();
  ClosePopup();
  if (yes) SaveFrameFile(LastFrameFile, *frame, arrayDim);
  ShowDrawMode();
}

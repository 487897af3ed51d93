// The steps of every file dialog: questions, save pages, load pages, checked reads.
#include "files/file_dialogs.h"

#include "core/layout.h"
#include "core/main_screen.h"
#include "core/mouse.h"
#include "core/state.h"
#include "editwin/draw_modes.h"
#include "editwin/plot.h"
#include "files/array_files.h"
#include "formats/memory_image.h"
#include "platform/cannot_fail.h"
#include "storage/blocks.h"
#include "storage/pages.h"
#include "ui/disk_checks.h"
#include "ui/entry.h"
#include "ui/file_picker.h"
#include "ui/popup.h"

namespace {

// This limits what is typed, not what is stored: WithTrailingBackslash may add one more character,
// so CurrentPath can reach 26.
constexpr int kPathChars = 25;
constexpr int kMaskChars = kFileNameChars;

// The storage page as an image block, for the load pages that keep it.
std::vector<uint16_t> GrabStorage() {
  std::vector<uint16_t> storage = MakeBlockBuffer(kStorageWidthPx, kStorageHeightPx);
  // The pointer is hidden while the pixels are read, so that its shape does not become part of the
  // kept block.
  HideMouse();
  CannotFail(ScreenGetBlock(kStorageX1, kStorageY1, kStorageX2, kStorageY2, storage));
  ShowMouse();
  return storage;
}

// The picker took the whole screen: the main screen comes back with the kept storage
// area, and an empty active frame.
void RestoreMainScreen(const std::vector<uint16_t>& storage) {
  HideMouse();
  ScreenClear();
  DrawMainScreen();
  // Copy replaces whatever DrawMainScreen left in the storage area. The edit window is not rebuilt
  // here, unlike in RestoreScreen, because no active frame is put back.
  CannotFail(ScreenPutBlock(kStorageX1, kStorageY1, storage, PutAction::Copy));
  ShowMouse();
  ShowDrawMode();
}

}  // namespace

// The yes/no prompt stays on the bottom line until it is blanked.
void ErasePrompt() {
  const PointerHidden hidden;
  PrintAt(kPromptRow, kPromptCol, std::string(29, ' '));
}

std::string AskAfterPrompt(int k, int maxChars) {
  std::string typed;
  HideMouse();
  PrintAt(kPopupRow + k, kPopupCol, ">");
  EnterText(kPopupRow + k, kPopupCol + 1, maxChars, typed);
  ShowMouse();
  return typed;
}

std::string WithTrailingBackslash(const std::string& typed) {
  // The length test comes first, so back() is never called on an empty string. "C:\ART" becomes
  // "C:\ART\", which lets callers join CurrentPath and a file name with a plain +.
  if (typed.size() > 1 && typed.back() != '\\') return typed + "\\";
  return typed;
}

std::string ShownPath() { return CurrentPath.empty() ? "(default)" : CurrentPath; }

void AskNewPath(int k) {
  // An empty answer is stored too: CurrentPath is then empty, ShownPath prints "(default)" and
  // file names are used without a path in front.
  CurrentPath = WithTrailingBackslash(AskAfterPrompt(k, kPathChars));
}

void CheckTargetDrive(const std::string& fullName) {
  ErrorFlag = 0;
  // The size is tested before the second character is read. A name without a drive leaves here
  // with ErrorFlag at 0, so SaveArrayWithChecks goes on to the space check.
  if (fullName.size() < 2 || fullName[1] != ':') return;
  char letter = fullName[0];
  // Only a to z are shifted: 'c' is 99, and 99 - 32 = 67 is 'C'. Any other character goes to
  // CheckDrive as it is.
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
  CheckDrive(std::string(1, letter));
}

std::string FileSearchDialog(std::string_view heading) {
  for (;;) {
    ClearPopup();
    PrintPopupLines({{0, kPopupDashes},
                     {1, std::string(heading)},
                     {2, kPopupDashes},
                     {4, "Search for:"},
                     {5, "PATH>" + ShownPath()},
                     {6, "MASK>" + FileMask}});
    // CurrentPath and FileMask are shared state: answers typed in an earlier round, or in an
    // earlier dialog, are what the page offers now.
    if (AskYes()) return CurrentPath + FileMask;
    ErasePrompt();
    PrintPopupLines({{8, "Enter new path:"}});
    AskNewPath(9);
    PrintPopupLines({{11, "Enter file mask:"}});
    const std::string mask = AskAfterPrompt(12, kMaskChars);
    // An empty mask falls back to every file, while an empty path is kept as the default one.
    FileMask = mask.empty() ? "*.*" : mask;
  }
}

void AskSavePathOnPage(int k, const std::function<void()>& drawPage) {
  for (;;) {
    // The page is drawn anew in each round, so drawPage has to wipe the question and the answer
    // that the last round left at lines k + 3 and k + 4.
    drawPage();
    PrintPopupLines({{k, "Save on path:"}, {k + 1, "PATH>" + ShownPath()}});
    if (AskYes()) return;
    ErasePrompt();
    PrintPopupLines({{k + 3, "Enter new path:"}});
    AskNewPath(k + 4);
  }
}

void AskSavePath(std::string_view heading) {
  // The callback holds only a view of the heading. That is enough because it runs solely inside
  // this call.
  AskSavePathOnPage(4, [heading] {
    ClearPopup();
    PrintPopupHeading(heading);
  });
}

std::string AskFileName(int k, std::initializer_list<std::string_view> lines, int maxChars,
                        std::string_view extension) {
  // The Yes/No prompt of the path page before it may still stand on the bottom line.
  ErasePrompt();
  int line = k;
  // After the loop `line` is the row below the last text: two lines from k = 4 go to rows 4 and 5,
  // and the ">" to row 6.
  for (std::string_view text : lines) PrintPopupLines({{line++, std::string(text)}});
  // The field shows what was typed; blanks before or after it are no part of the name
  // (the file list would show a name that typing it never finds).
  const std::string typed = AskAfterPrompt(line, maxChars);
  const size_t first = typed.find_first_not_of(' ');
  // Typing "  AB C " gives first = 2 and a last non-blank at 5, so 5 + 1 - 2 = 4 characters are
  // kept: "AB C". An answer of blanks alone gives an empty name, and the result is just the
  // extension.
  const std::string name = first == std::string::npos ? "" : typed.substr(first, typed.find_last_not_of(' ') + 1 - first);
  return name + std::string(extension);
}

bool ConfirmSaveAs(int k, const std::string& fileName) {
  PrintPopupLines({{k, "Save as:"}, {k + 1, "PATH>" + ShownPath()}, {k + 2, "FILE>" + fileName}});
  return AskYes();
}

void SaveArrayWithChecks(const std::string& fullName, const std::vector<uint16_t>& words, int dataBytes) {
  HideMouse();
  ClearMessageLines();
  PrintAt(kMessageRow, kMessageCol, "Saving...");
  ShowMouse();
  CheckTargetDrive(fullName);
  if (ErrorFlag == 1) return;
  // The header takes disk space as well: 772 data bytes need room for 779.
  CheckFreeSpace(kMemoryImageHeaderBytes + dataBytes);
  if (ErrorFlag == 1) return;
  // SaveArrayToFile sets the flag only when it fails, so it is cleared first and afterwards tells
  // the caller about the write alone.
  ErrorFlag = 0;
  SaveArrayToFile(fullName, words, dataBytes);
}

void AskSearchPath(std::string_view heading, int newPathK) {
  for (;;) {
    ClearPopup();
    PrintPopupHeading(heading);
    PrintPopupLines({{4, " Search on path:"}, {5, ">" + ShownPath()}});
    if (AskYes()) return;
    // The whole page goes before the question, heading included; the next round draws it again
    // with the new path.
    ClearPopup();
    PrintPopupLines({{newPathK, " New Path?"}});
    AskNewPath(newPathK + 1);
  }
}

std::optional<std::string> PickAndConfirm(const std::string& mask, std::string_view question) {
  std::string name;
  PickFile(mask, name);
  if (ErrorFlag == 1) return std::nullopt;
  OpenPopup();
  PrintPopupLines({{5, std::string(question) + name + " ?"}});
  // The pop-up is not closed: the main screen is drawn again over it.
  if (!AskYes()) return std::nullopt;
  return name;
}

std::optional<std::string> PickFileToLoad(std::string_view heading) {
  OpenPopup();
  const std::string mask = FileSearchDialog(heading);
  // The pop-up is closed before the storage page is grabbed, so that no part of it can end up in
  // the kept block.
  ClosePopup();
  const std::vector<uint16_t> storage = GrabStorage();
  const std::optional<std::string> name = PickAndConfirm(mask, " Load File: ");
  // This runs for a refused or failed pick too, since the picker has overwritten the screen either
  // way.
  RestoreMainScreen(storage);
  return name;
}

KeptScreen KeepScreen() {
  HideMouse();
  // The frame is taken at its present size, so FrameWidth and FrameHeight should not change before
  // RestoreScreen puts it back.
  KeptScreen kept{GrabBlock(kStorageArea), GrabBlock(ActiveFrameRect())};
  ShowMouse();
  return kept;
}

void RestoreScreen(const KeptScreen& kept, PutAction frameAction) {
  HideMouse();
  ScreenClear();
  DrawMainScreen();
  // The blocks were taken from these very places, so putting them back cannot fail.
  if (kept.storage) CannotFail(ScreenPutBlock(kStorageArea.x1, kStorageArea.y1, *kept.storage, PutAction::Copy));
  if (kept.frame) CannotFail(ScreenPutBlock(kPreviewOriginX + 1, kPreviewOriginY + 1, *kept.frame, frameAction));
  ShowMouse();
  // The edit window is rebuilt from the preview's pixels, so this has to follow the put of the
  // kept frame. Cells of colour 0 are not painted, which works because ScreenClear has already
  // emptied the window.
  RedrawEditWindow();
  ShowDrawMode();
}

std::optional<std::vector<uint8_t>> ReadCheckedFile(const std::string& fullName, int dataBytes,
                                                    FileLookup lookup) {
  CheckFileFound(fullName, lookup);
  if (ErrorFlag == 1) return std::nullopt;
  std::vector<uint8_t> file;
  // The read is given header and data together, while CheckImageBytes below takes the data size
  // alone.
  const auto fileBytes = static_cast<size_t>(kMemoryImageHeaderBytes + dataBytes);
  if (!ReadFileBytesOrShowDialog(fullName, fileBytes, file)) return std::nullopt;
  const FileCheck check = CheckImageBytes(file, dataBytes);
  if (check != FileCheck::Passed) {
    ShowFileCheckDialog(check, fullName);
    return std::nullopt;
  }
  return file;
}

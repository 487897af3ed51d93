// The pattern screen with the tile's values, and the save and load dialogs of pattern
// files with the palette-mismatch question.
#include "palette/pattern_files.h"

#include <vector>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "files/file_dialogs.h"
#include "formats/memory_image.h"
#include "palette/palette.h"
#include "platform/cannot_fail.h"
#include "platform/ega/image_block.h"
#include "ui/disk_checks.h"
#include "ui/popup.h"

namespace {

constexpr const char* kSaveTitle = "|    SAVE CURRENT PATTERN    |";
constexpr const char* kLoadTitle = "|    LOAD A SAVED PATTERN    |";

// The question when a loaded pattern's palette differs, line k at row kPopupRow + k.
constexpr const char* kMismatchLines[] = {
    kPopupDashes,
    "|  PATTERN PALETTE MISMATCH  |",
    kPopupDashes,
    nullptr,
    " The pattern that was loaded  ",
    " was saved with a differrent  ",
    " palette than the current one.",
    nullptr,
    " Would you like to change the ",
    " current palette to match the ",
    " palette that was loaded with ",
    " the pattern?",
};

// The tile's bytes four to a row: row k = 5 + n / 4 is tile row n / 4, and the four
// columns are its four planes. Each value overwrites the trailing blank of the one
// before it.
void ShowTileValues(const std::string& tile) {
  const PointerHidden hidden;
  for (int n = 0; n < kPatternTileBytes; ++n) {
    PrintAt(kPopupRow + 5 + n / 4, kPopupCol + 4 * (n % 4), NumberText(PatternTileByte(tile, static_cast<size_t>(n))));
  }
}

// The pattern screen; true when the user wants the pattern saved.
bool OfferToSave(const std::string& tile) {
  ClearPopup();
  PrintPopupHeading(kSaveTitle);
  PrintPopupLines({{4, "PATTERN="}});
  ShowTileValues(tile);
  PrintPopupLines({{14, " Save the pattern to disk?"}});
  return AskYes();
}

// The pattern's path and name pages inside the open pop-up; the file name, or nothing
// when the user declined "Save as:".
std::optional<std::string> AskPatternName() {
  AskSavePath(kSaveTitle);
  const std::string fileName = AskFileName(7, {"Filename?", kNamePartHint}, kNamePartChars, ".PAT");
  if (!ConfirmSaveAs(13, fileName)) return std::nullopt;
  return fileName;
}

// The question when the file's palette differs from CurrentPalette: Yes installs it.
void OfferFilePalette(const EgaPalette& palette) {
  if (palette == CurrentPalette) return;
  OpenPopup();
  PopupLines(kMismatchLines);
  const bool yes = AskYes();
  ClosePopup();
  if (!yes) return;
  CurrentPalette = palette;
  ApplyCurrentPalette();
}

void LoadPatternFile(const std::string& fullName, std::string& tile) {
  const std::optional<std::vector<uint8_t>> bytes = ReadCheckedFile(fullName, kPatternFileDataBytes);
  if (!bytes) return;
  PatternFile pattern;
  CannotFail(ReadPatternBytes(*bytes, pattern) == FileCheck::Passed);
  OfferFilePalette(pattern.palette);
  tile = pattern.tile;
  ErrorFlag = 0;
}

}  // namespace

void SavePattern(const std::string& tile) {
  OpenPopup();
  std::optional<std::string> fileName;
  // Declining "Save as:" shows the pattern screen again.
  while (!fileName) {
    if (!OfferToSave(tile)) {
      ClosePopup();
      return;
    }
    fileName = AskPatternName();
  }
  ClosePopup();
  // "Saving..." stays on the message lines until the next prompt clears them.
  SaveArrayWithChecks(CurrentPath + *fileName, PatternFileWords(CurrentPalette, tile), kPatternFileDataBytes);
}

void LoadPattern(std::string& tile) {
  OpenPopup();
  AskSearchPath(kLoadTitle, 7);
  const std::string mask = CurrentPath + "*.PAT";
  ClosePopup();
  const KeptScreen kept = KeepScreen();
  const std::optional<std::string> name = PickAndConfirm(mask, " Load Pattern: ");
  // The preview box of the redrawn screen is empty, so XOR puts the frame back as it was.
  RestoreScreen(kept, PutAction::Xor);
  if (!name) {
    ErrorFlag = 1;
    return;
  }
  LoadPatternFile(CurrentPath + *name, tile);
}

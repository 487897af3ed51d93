// The save and load dialogs of palette files.
#include "palette/palette_files.h"

#include <string>
#include <vector>

#include "core/state.h"
#include "editwin/draw_modes.h"
#include "files/file_dialogs.h"
#include "formats/memory_image.h"
#include "palette/palette.h"
#include "platform/cannot_fail.h"
#include "platform/ega/image_block.h"
#include "ui/disk_checks.h"
#include "ui/popup.h"

namespace {

constexpr const char* kSaveTitle = "|    SAVE CURRENT PALETTE    |";
constexpr const char* kLoadTitle = "|    LOAD A SAVED PALETTE    |";

}  // namespace

void LoadPaletteFile(const std::string& fullName, FileLookup lookup) {
  const std::optional<std::vector<uint8_t>> bytes = ReadCheckedFile(fullName, kPaletteFileDataBytes, lookup);
  if (!bytes) return;
  // The bytes have already passed ReadCheckedFile, so this read is expected to pass too; a file
  // that failed there returned above with CurrentPalette untouched.
  CannotFail(ReadPaletteBytes(*bytes, CurrentPalette) == FileCheck::Passed);
  ApplyCurrentPalette();
}


void SavePalette() {
  AskSavePath(kSaveTitle);
  const std::string fileName = AskFileName(7, {"Filename?", kNamePartHint}, kNamePartChars, ".PAL");
  const bool yes = ConfirmSaveAs(11, fileName);
  // Closed for either answer, before any writing; a No ends the save here, while SavePattern would
  // ask again.
  ClosePopup();
  if (yes) {
    // The palette's int16_t entries become the uint16_t words that the array writer takes.
    const std::vector<uint16_t> words(CurrentPalette.begin(), CurrentPalette.end());
    SaveArrayWithChecks(CurrentPath + fileName, words, kPaletteFileDataBytes);
  }
  ShowDrawMode();
}

void LoadPalette() {
  AskSearchPath(kLoadTitle, 4);
  const std::string mask = CurrentPath + "*.PAL";
  ClosePopup();
  // Must come before the picker, which takes over the whole screen, and after the pop-up has
  // closed.
  const KeptScreen kept = KeepScreen();
  const std::optional<std::string> name = PickAndConfirm(mask, " Load Palette: ");
  // Runs even when nothing was picked, and before the load.
  RestoreScreen(kept, PutAction::Copy);
  if (name) LoadPaletteFile(CurrentPath + *name);
}

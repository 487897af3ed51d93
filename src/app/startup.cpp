// Start-up: the buffers, the graphics mode, the editor state, then the main loop.
#include "app/startup.h"

#include "app/main_loop.h"
#include "app/open_files.h"
#include "core/cursor_images.h"
#include "core/main_screen.h"
#include "core/mouse.h"
#include "core/state.h"
#include "drawing/inverse.h"
#include "editwin/cursor.h"
#include "editwin/draw_modes.h"
#include "editwin/onion_skin.h"
#include "editwin/plot.h"
#include "history/journal.h"
#include "history/restore.h"
#include "history/undo.h"
#include "intro/intro.h"
#include "palette/palette.h"
#include "platform/bios/clock.h"
#include "platform/bios/keyboard.h"
#include "platform/dos/dos_files.h"
#include "platform/ega/screen.h"
#include "platform/ega/text.h"
#include "storage/onion_reference.h"
#include "storage/pages.h"
#include "ui/popup.h"

namespace {

void AllocateBuffers() {
  // Page 1 is on screen, so its slot stays small; the other five hold a page each.
  ShrinkToShownSlot(StorageSlots[1]);
  for (int k = 2; k <= kStoragePages; ++k) StorageSlots[static_cast<size_t>(k)] = MakePageSlot();
  for (int k = 1; k <= kStoragePages; ++k) NoteSlotWritten(k);
  AllocateCursorImages();
  PopupSave.assign(2, 0);
}

// The graphics mode comes with its own text overlay of 25 rows of 8 x 14 cells, which
// the intro screen uses.
void EnterGraphicsMode() {
  ScreenReset();
  TextSetRows(kIntroTextRows);
}

}  // namespace

void StartUp() {
  DosIgnoreFileSizeSignal();
  AllocateBuffers();
  EnterGraphicsMode();
  // Files named on the command line go straight to the main screen.
  if (!HasFilesToOpenAtStart()) ShowIntroScreen();
  ScreenClear();
  TextSetRows(43);
  InitEditorState();
  DrawMainScreen();
  InitStoragePages();
  ShowMouse();
  // The undo history starts from the main screen as it first appears.
  KeepWithPalette(&ProgramColorsInverted);
  ResetHistory();
  // Unsaved work of an editor that died is offered back before the first key.
  OfferRestoreAndStartJournal();
  // Then the command line's files, as a step that undo takes back.
  OpenFilesAtStart();
  KeyboardSetIdleHook(JournalIdle);
  for (;;) MainLoopPass();
}

void InitEditorState() {
  ApplyProgramPalette();
  MakeCursorImages();
  int status = 0;
  MouseReset(status);
  MousePresent = static_cast<int16_t>(status);
  ShowMouse();
  // The default palette is the one in force when the main screen appears.
  ApplyDefaultPalette();
  ResetEditor();
}

void ResetEditor() {
  ResetEditorState();
  ResetCursorDisplay();
  ResetPlotState();
  ResetDrawModesState();
  ResetPopupState();
  ResetOnionSkin();
  ResetOnionReference();
}

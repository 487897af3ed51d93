// Start-up: the buffers, the graphics mode, the editor state, and the main loop.
#include "core/startup.h"

#include "core/dispatch.h"
#include "core/state.h"
#include "editwin/cursor.h"
#include "editwin/cursor_images.h"
#include "editwin/draw_modes.h"
#include "palette/palette.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "storage/pages.h"
#include "ui/mouse.h"
#include "ui/popup.h"

namespace {

constexpr size_t kStorageSlotWords = 23523;  // the storage area's block and its spare word

void AllocateBuffers() {
  // Page 1 is on screen, so its slot stays small; the other five hold a page each.
  StorageSlots[1].assign(2, 0);
  for (int k = 2; k <= 6; ++k) StorageSlots[static_cast<size_t>(k)].assign(kStorageSlotWords, 0);
  AllocateCursorImages();
  PopupSave.assign(2, 0);
}

void EnterGraphicsMode() {
  ScreenReset();
  TextSetRows(43);
}

}  // namespace

void StartUp() {
  AllocateBuffers();
  EnterGraphicsMode();
  ScreenClear();
  TextSetRows(43);
  InitEditorState();
  DrawMainScreen();
  InitStoragePages();
  ShowMouse();
  for (;;) MainLoopPass();
}

void InitEditorState() {
  ApplyProgramPalette();
  MakeCursorImages();
  int status = 0;
  MouseReset(status);
  MousePresent = static_cast<int16_t>(status);
  ShowMouse();
  SpeedFactor = CalibrateSpeed();
  // The default palette is the one in force when the main screen appears.
  ApplyDefaultPalette();
  ResetEditorState();
}

void MakeCursorImages() {
  // Both images are drawn on the still empty screen, copied, and erased again.
  for (int i = 0; i <= 5; ++i) ScreenLine(0, i, 5, i, 15);
  if (!ScreenGetBlock(0, 0, 5, 5, CursorBlockImage)) return;
  ScreenClear();
  TextSetColor(15);
  TextLocate(1, 1);
  TextPrint("\x19");  // the down arrow of code page 437
  if (!ScreenGetBlock(0, 0, 7, 7, ColorMarkerImage)) return;
  ScreenClear();
}

void MainLoopPass() {
  // The cursor cell shows colour 15, then colour 0, then its own contents again.
  DrawCursor();
  ShortDelay();
  BlinkCursor();
  HandleKey();
  HandleMouse();
  ShowCursorPosition();
  if (DrawMode != ShownDrawMode) {
    ShownDrawMode = DrawMode;
    ShowDrawMode();
  }
}

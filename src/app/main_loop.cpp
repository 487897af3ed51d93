// One pass of the main loop: the cursor blink, a key, a click, and the displays.
#include "app/main_loop.h"

#include "app/keys.h"
#include "app/mouse_dispatch.h"
#include "app/quit.h"
#include "core/state.h"
#include "editwin/cursor.h"
#include "editwin/draw_modes.h"
#include "platform/backend.h"

void MainLoopPass() {
  CursorBlinkPass();
  // Closing the window asks as Quit does, in the editor's own pop-up.
  if (BackendTakeCloseRequest()) QuitToDos();
  HandleKey();
  HandleMouse();
  ShowCursorPosition();
  if (DrawMode != ShownDrawMode) {
    ShownDrawMode = DrawMode;
    ShowDrawMode();
  }
}

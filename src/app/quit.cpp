// Quit To Dos: the one way out of the editor, after a yes.
#include "app/quit.h"

#include "core/layout.h"
#include "core/mouse.h"
#include "history/journal.h"
#include "platform/backend.h"
#include "ui/popup.h"

void QuitToDos() {
  OpenPopup();
  HideMouse();
  PrintAt(19, 27, "        EXIT TO DOS?   ");
  PrintAt(kPromptRow, kPromptCol, "     (Y)ES   or   (N)O");
  ShowMouse();
  // What the user lets go is said before the answer.
  JournalShowStoppedNote();
  const bool yes = AskYes();
  ClosePopup();
  // Nothing is saved on the way out: unsaved frames are lost without a question.
  if (!yes) return;
  JournalEndOnQuit();
  BackendExit(0);
}

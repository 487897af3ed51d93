// The main screen as the editor first shows it, in the default palette, with its
// storage pages drawn and an empty undo history: where the history's tests begin.
#pragma once

#include "core/main_screen.h"
#include "editwin/draw_modes.h"
#include "history/undo.h"
#include "palette/palette.h"
#include "storage/pages.h"
#include "unit/editor_fixture.h"

class MainScreenTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ApplyDefaultPalette();
    DrawMainScreen();
    InitStoragePages();
    ShowDrawMode();
    ResetHistory();
  }
};

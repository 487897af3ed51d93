// The file picker's ways out leave the mouse pointer as they found it: the caller's
// redraw brackets its own drawing, so a hide left over would hide the pointer for good.
#include <gtest/gtest.h>

#include "core/mouse.h"
#include "ui/file_picker.h"
#include "unit/files/files_test_drive.h"

namespace {

using FilePicker = FilesTestDrive;

TEST_F(FilePicker, PointerIsVisibleAgainAfterEveryWayOut) {
  WriteHost("ONE.PIX", {1});
  const struct {
    const char* what;
    const char* mask;
    const char* key;  // nullptr: the "no files" dialog, clicked away
    int expectedError;
    const char* expectedName;
  } cases[] = {
      {"no match", "C:\\*.XYZ", nullptr, 1, "unchanged"},
      {"Esc", "C:\\*.*", "\x1b", 1, "unchanged"},
      {"typed", "C:\\*.*", "A", 0, "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShowMouse();  // visible, as the main loop has it
    ASSERT_TRUE(MouseDriverPointerVisible());
    if (c.key == nullptr) {
      ClickAwayNextDialog();
    } else {
      KeyboardPush(c.key);
      if (c.expectedError == 0) KeyboardPush(kKeyEnter);
    }
    std::string name = "unchanged";
    PickFile(c.mask, name);
    EXPECT_EQ(ErrorFlag, c.expectedError);
    EXPECT_EQ(name, c.expectedName);
    EXPECT_TRUE(MouseDriverPointerVisible());
  }
}

}  // namespace

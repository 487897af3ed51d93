// A fresh editor in the test process: power-on screen, empty input, the state and the
// cursor images of start-up, a mouse driver that answered the reset.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/startup.h"
#include "core/cursor_images.h"
#include "core/main_screen.h"
#include "core/mouse.h"
#include "core/state.h"
#include "platform/ega/font.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/mouse_driver.h"
#include "platform/ega/screen.h"
#include "platform/ega/text.h"

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenReset();
    TextSetRows(43);
    KeyboardReset();
    MouseDriverSetInstalled(true);
    int status = 0;
    MouseReset(status);
    MousePresent = static_cast<int16_t>(status);
    ShowMouse();
    ResetEditor();
    AllocateCursorImages();
    MakeCursorImages();
  }
  void TearDown() override {
    KeyboardReset();
    (void)MouseDriverReset();
    MousePresent = 0;
  }

  // The characters in `length` text cells from (row, col), read back through the font.
  static std::string ScreenText(int row, int col, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += CellCharacter(row, col + i);
    return text;
  }

  // Every pixel of the edit window cell of frame pixel (x,y) has colour c.
  static bool CellIs(int x, int y, int c) {
    for (int py = 6 * y - 5; py <= 6 * y; ++py) {
      for (int px = 6 * x - 5; px <= 6 * x; ++px) {
        if (ScreenGetPixel(px, py) != c) return false;
      }
    }
    return true;
  }

  static int Preview(int x, int y) { return ScreenGetPixel(302 + x, 158 + y); }

 private:
  static char CellCharacter(int row, int col) {
    const int x0 = 8 * (col - 1), y0 = 8 * (row - 1);
    for (int c = 32; c < 256; ++c) {
      const uint8_t* glyph = Font8x8Glyph(static_cast<unsigned char>(c));
      bool same = true;
      for (int y = 0; y < 8 && same; ++y) {
        for (int x = 0; x < 8 && same; ++x) {
          same = ((glyph[y] & (0x80 >> x)) != 0) == (ScreenGetPixel(x0 + x, y0 + y) > 0);
        }
      }
      if (same) return static_cast<char>(c);
    }
    return '?';
  }
};

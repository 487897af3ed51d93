// Input: the page maps the browser's keys as the window maps its keys (library_pixmora.js)
// and queues them; here they go into the type-ahead buffer and the mouse driver.
#include "platform/web/web_input.h"

#include <array>
#include <string>

#include "platform/backend.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/mouse_driver.h"
#include "platform/web/web_page.h"

namespace {

enum EventKind { kNoEvent = 0, kKeyEvent = 1, kPressEvent = 2, kMotionEvent = 3, kReleaseEvent = 4 };
constexpr int kButtons = 2;

// The buttons pressed on the canvas and not yet let go (bit 0 left, bit 1 right).
int& Held() {
  static int held = 0;
  return held;
}

std::string KeyOf(int first, int second) {
  std::string key(1, static_cast<char>(first));
  if (second >= 0) key += static_cast<char>(second);
  return key;
}

void Press(int button, int x, int y) {
  Held() |= 1 << button;
  MouseDriverRecordPress(button, x, y, true);
}

void Release(int button, int x, int y) {
  if ((Held() & (1 << button)) == 0) return;
  Held() &= ~(1 << button);
  MouseDriverRecordRelease(button, x, y);
}

// A button the movement no longer holds was let go where the page saw no release
// (outside the window): it is let go where the pointer is.
void Move(int x, int y, int buttons) {
  for (int button = 0; button < kButtons; ++button) {
    if ((buttons & (1 << button)) == 0) Release(button, x, y);
  }
  MouseDriverMoveTo(x, y);
}

// Files the page put on drive C to be opened.
bool TakeDroppedFiles() {
  std::array<char, 512> path{};
  bool any = false;
  for (int got = pixmora_web_take_dropped(path.data(), static_cast<int>(path.size())); got != 0;
       got = pixmora_web_take_dropped(path.data(), static_cast<int>(path.size()))) {
    if (got == 1) BackendDropFiles({std::string(path.data())});
    any = true;
  }
  return any;
}

}  // namespace

bool WebTakeInput() {
  bool any = TakeDroppedFiles();
  std::array<int, 3> event{};
  for (int kind = pixmora_web_next_event(event.data()); kind != kNoEvent;
       kind = pixmora_web_next_event(event.data())) {
    any = true;
    if (kind == kKeyEvent) KeyboardPush(KeyOf(event[0], event[1]));
    if (kind == kPressEvent) Press(event[0], event[1], event[2]);
    if (kind == kReleaseEvent) Release(event[0], event[1], event[2]);
    if (kind == kMotionEvent) Move(event[0], event[1], event[2]);
  }
  return any;
}

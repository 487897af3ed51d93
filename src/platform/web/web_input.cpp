// Input: the page maps the browser's keys as the window maps its keys (library_pixmora.js)
// and queues them; here they go into the type-ahead buffer and the mouse driver.
#include "platform/web/web_input.h"

#include <array>
#include <string>

#include "platform/bios/keyboard.h"
#include "platform/bios/mouse_driver.h"
#include "platform/web/web_page.h"

namespace {

enum EventKind { kNoEvent = 0, kKeyEvent = 1, kPressEvent = 2, kMotionEvent = 3 };

std::string KeyOf(int first, int second) {
  std::string key(1, static_cast<char>(first));
  if (second >= 0) key += static_cast<char>(second);
  return key;
}

}  // namespace

bool WebTakeInput() {
  bool any = false;
  std::array<int, 3> event{};
  for (int kind = pixmora_web_next_event(event.data()); kind != kNoEvent;
       kind = pixmora_web_next_event(event.data())) {
    any = true;
    if (kind == kKeyEvent) KeyboardPush(KeyOf(event[0], event[1]));
    if (kind == kPressEvent) MouseDriverRecordPress(event[0], event[1], event[2]);
    if (kind == kMotionEvent) MouseDriverMoveTo(event[0], event[1]);
  }
  return any;
}

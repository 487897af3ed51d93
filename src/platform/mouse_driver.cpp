// The mouse driver: functions 0, 1, 2 and 5 with the show/hide nesting counter.
#include "platform/mouse_driver.h"

#include <array>

#include "platform/backend.h"

namespace {

constexpr int kButtons = 2;  // left and right; other buttons never report presses
constexpr int kHidden = -1;  // the counter after a reset
constexpr int kVisible = 0;  // the only level at which the pointer is drawn

struct MouseDriver {
  bool installed = true;
  int counter = kHidden;
  std::array<MousePressInfo, kButtons> presses{};
  int pointerX = 0;
  int pointerY = 0;
};

MouseDriver& Driver() {
  static MouseDriver driver;
  return driver;
}

bool IsVisible(const MouseDriver& driver) {
  return driver.installed && driver.counter == kVisible;
}

// Changes the counter and tells the back-end when the pointer appears or vanishes.
void SetCounter(int counter) {
  MouseDriver& driver = Driver();
  const bool wasVisible = IsVisible(driver);
  driver.counter = counter;
  const bool nowVisible = IsVisible(driver);
  if (wasVisible != nowVisible) BackendShowPointer(nowVisible);
}

bool IsButton(int button) { return button >= 0 && button < kButtons; }

}  // namespace

void MouseDriverSetInstalled(bool installed) {
  MouseDriver& driver = Driver();
  const bool wasVisible = IsVisible(driver);
  driver.installed = installed;
  driver.presses = {};
  if (wasVisible != IsVisible(driver)) BackendShowPointer(!wasVisible);
}

int MouseDriverReset() {
  MouseDriver& driver = Driver();
  if (!driver.installed) return 0;
  SetCounter(kHidden);
  driver.presses = {};
  return -1;
}

void MouseDriverShow() {
  const MouseDriver& driver = Driver();
  if (!driver.installed || driver.counter >= kVisible) return;
  SetCounter(driver.counter + 1);
}

void MouseDriverHide() {
  const MouseDriver& driver = Driver();
  if (!driver.installed) return;
  SetCounter(driver.counter - 1);
}

bool MouseDriverPointerVisible() { return IsVisible(Driver()); }

MousePressInfo MouseDriverButtonPress(int button) {
  // The back-end delivers waiting clicks first, also when no driver answers, so
  // that a script moves on the same way with and without a mouse.
  BackendPumpInput(button);
  MouseDriver& driver = Driver();
  if (!driver.installed || !IsButton(button)) return {};
  const MousePressInfo info = driver.presses[button];
  driver.presses[button] = {};
  return info;
}

void MouseDriverRecordPress(int button, int x, int y) {
  MouseDriver& driver = Driver();
  if (!driver.installed || !IsButton(button)) return;
  MousePressInfo& info = driver.presses[button];
  // The driver's count is a 16-bit register; it saturates instead of wrapping.
  if (info.count < 0x7FFF) ++info.count;
  info.x = x;
  info.y = y;
  driver.pointerX = x;
  driver.pointerY = y;
}

void MouseDriverMoveTo(int x, int y) {
  MouseDriver& driver = Driver();
  driver.pointerX = x;
  driver.pointerY = y;
}

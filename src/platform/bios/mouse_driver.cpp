// The mouse driver: functions 0, 1, 2, 3, 5 and 6 with the show/hide nesting counter.
#include "platform/bios/mouse_driver.h"

#include <array>

#include "platform/backend.h"

namespace {

constexpr int kButtons = 3;  // left, right and middle, as a three-button driver counts them
constexpr int kHidden = -1;  // the counter after a reset
constexpr int kVisible = 0;  // the only level at which the pointer is drawn

struct MouseDriver {
  bool installed = true;
  int counter = kHidden;
  std::array<MousePressInfo, kButtons> presses{};
  std::array<MousePressInfo, kButtons> releases{};
  int held = 0;  // bit b: button b is down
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
  driver.releases = {};
  if (wasVisible != IsVisible(driver)) BackendShowPointer(!wasVisible);
}

int MouseDriverReset() {
  MouseDriver& driver = Driver();
  if (!driver.installed) return 0;
  SetCounter(kHidden);
  driver.presses = {};
  driver.releases = {};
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

MouseStatusInfo MouseDriverButtonStatus() {
  BackendPumpInput(kPumpForButtonStatus);
  const MouseDriver& driver = Driver();
  if (!driver.installed) return {};
  return {driver.held, driver.pointerX, driver.pointerY};
}

MousePressInfo MouseDriverButtonRelease(int button) {
  BackendPumpInput(kPumpForButtonStatus);
  MouseDriver& driver = Driver();
  if (!driver.installed || !IsButton(button)) return {};
  const MousePressInfo info = driver.releases[button];
  driver.releases[button] = {};
  return info;
}

namespace {

// The driver's counts are 16-bit registers; they saturate instead of wrapping.
void Count(MousePressInfo& info, int x, int y) {
  if (info.count < 0x7FFF) ++info.count;
  info.x = x;
  info.y = y;
}

}  // namespace

void MouseDriverRecordPress(int button, int x, int y, bool held) {
  MouseDriver& driver = Driver();
  if (!driver.installed || !IsButton(button)) return;
  Count(driver.presses[button], x, y);
  // What a stroke begun by this press needs to know: the releases that follow it.
  driver.releases[button] = {};
  if (held) driver.held |= 1 << button;
  driver.pointerX = x;
  driver.pointerY = y;
}

void MouseDriverRecordRelease(int button, int x, int y) {
  MouseDriver& driver = Driver();
  if (!driver.installed || !IsButton(button)) return;
  Count(driver.releases[button], x, y);
  driver.held &= ~(1 << button);
  driver.pointerX = x;
  driver.pointerY = y;
}

void MouseDriverMoveTo(int x, int y) {
  MouseDriver& driver = Driver();
  driver.pointerX = x;
  driver.pointerY = y;
}

int MouseDriverReleasesWaiting(int button) {
  const MouseDriver& driver = Driver();
  return driver.installed && IsButton(button) ? driver.releases[button].count : 0;
}

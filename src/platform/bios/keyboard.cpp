// The PC keyboard's type-ahead buffer and the non-waiting key read.
#include "platform/bios/keyboard.h"

#include <array>
#include <cstddef>

#include "platform/backend.h"

namespace {

// A ring of kTypeAheadKeys slots; the BIOS buffer also holds 15 keys and beeps at
// the 16th, which is simply dropped.
struct TypeAhead {
  std::array<std::string, kTypeAheadKeys> keys;
  std::size_t head = 0;   // oldest key
  std::size_t count = 0;  // keys waiting
};

TypeAhead& Buffer() {
  static TypeAhead buffer;
  return buffer;
}

void (*gIdleHook)() = nullptr;

}  // namespace

void KeyboardSetIdleHook(void (*hook)()) { gIdleHook = hook; }

std::string KeyboardRead() {
  BackendPumpInput(-1);
  TypeAhead& buffer = Buffer();
  if (buffer.count == 0) {
    if (gIdleHook != nullptr) gIdleHook();
    BackendIdle();
    return "";
  }
  std::string key = std::move(buffer.keys[buffer.head]);
  buffer.keys[buffer.head].clear();
  buffer.head = (buffer.head + 1) % buffer.keys.size();
  --buffer.count;
  return key;
}

void KeyboardFlush() {
  BackendCollectTypedInput();
  Buffer() = TypeAhead{};
}

void KeyboardPush(const std::string& key) {
  TypeAhead& buffer = Buffer();
  // An empty string would read back as "no key", so it is not a key at all.
  if (key.empty() || buffer.count == buffer.keys.size()) return;
  buffer.keys[(buffer.head + buffer.count) % buffer.keys.size()] = key;
  ++buffer.count;
}

bool KeyboardHasKey() { return Buffer().count != 0; }

void KeyboardReset() { Buffer() = TypeAhead{}; }

// The keyboard: a PC-style type-ahead buffer of 15 keys and the non-waiting read.
// A key is one character, or character 0 followed by the scan code (extended keys).
#pragma once

#include <string>

inline const std::string kKeyUp{"\0H", 2};
inline const std::string kKeyLeft{"\0K", 2};
inline const std::string kKeyRight{"\0M", 2};
inline const std::string kKeyDown{"\0P", 2};
inline const std::string kKeyInsert{"\0R", 2};
inline const std::string kKeyEnter{"\r"};
inline const std::string kKeyEsc{"\x1b"};
inline const std::string kKeyTab{"\t"};
inline const std::string kKeyBackspace{"\b"};
inline const std::string kKeySpace{" "};
// Ctrl+letter gives the control code 1..26: Ctrl+N is 14, Ctrl+O 15, Ctrl+P 16,
// Ctrl+Y 25, Ctrl+Z 26.
inline const std::string kKeyCtrlN{"\x0e"};
inline const std::string kKeyCtrlO{"\x0f"};
inline const std::string kKeyCtrlP{"\x10"};
inline const std::string kKeyCtrlS{"\x13"};
inline const std::string kKeyCtrlY{"\x19"};
inline const std::string kKeyCtrlZ{"\x1a"};

constexpr int kTypeAheadKeys = 15;

// Reads one key without waiting; "" when none is waiting. A read that finds nothing
// lets the back-end wait briefly for input, so polling loops do not spin a core.
std::string KeyboardRead();

// Runs `hook` whenever a key read finds nothing (the session journal syncs in such rests).
void KeyboardSetIdleHook(void (*hook)());

// Throws away every key typed so far, without waiting.
void KeyboardFlush();

// For the back-ends: queue a key (dropped when the buffer is full, as on the PC).
void KeyboardPush(const std::string& key);
bool KeyboardHasKey();
void KeyboardReset();

// What a back-end does for the emulated PC. Three implementations: sdl/ for the window,
// headless/ for scripts, web/ for the browser; each program links one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Every input read first asks the back-end to bring waiting input in (window events,
// script lines). `mouseButton` is the button a mouse query asks for, -1 for a key read,
// kPumpForButtonStatus for a query of the held buttons, the pointer or the releases.
constexpr int kPumpForButtonStatus = -2;
void BackendPumpInput(int mouseButton);
// The keyboard is about to be flushed: bring in what was typed until now, and nothing
// that comes later (a script's next key is typed after the program asked for it).
void BackendCollectTypedInput();
// A key read found nothing: present what changed and wait briefly for input
// (the headless back-end counts it instead).
void BackendIdle();
// Milliseconds on a monotonic clock (virtual in the headless back-end).
uint64_t BackendNowMs();
// Seconds since midnight when the program started.
double BackendStartTimeOfDay();
// Waits ms milliseconds, presenting what changed first (headless: the clock advances).
void BackendDelayMs(int ms);
// Waits until the display's next refresh after the time already waited for, presenting
// what changed first: frames shown one after the other come one a refresh, evenly,
// and never faster (headless: the clock advances one refresh of 16 ms).
void BackendDelayToRefresh();
// The mouse driver's pointer visibility changed.
void BackendShowPointer(bool visible);
// Saved files were renamed into place (one, or the files of a set together): the
// back-end makes them last. The host's file system needs nothing more; the browser
// stores the files changed since in its own storage, in one transaction, and false
// means that storage refused them and the files are as they were before the save.
[[nodiscard]] bool BackendKeepSavedFile();
// Whether the window was asked to close (its close button, the window manager) since
// the last call; the editor then asks as Quit does. Back-ends without a window: never.
[[nodiscard]] bool BackendTakeCloseRequest();
// Files dropped on the window (host paths; on the page, names on drive C), in the order
// the drop gave them: the editor opens them at its next key read in the main screen.
// Kept once for every back-end (bios/dropped_files.cpp); a back-end only calls it.
void BackendDropFiles(const std::vector<std::string>& paths);
// Ends the program with this exit code.
[[noreturn]] void BackendExit(int code);

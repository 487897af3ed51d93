// Window events: keys become the keyboard's key strings, button presses and movement
// go to the mouse driver, and closing the window asks first.
#include <array>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/mouse_driver.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/x11_input.h"
#include "platform/sdl/x11_window_manager.h"

namespace {

// Keys that send no text. Printable keys (Space too) come as text input instead, with
// their case and shift, so they are not taken from the key-down events.
struct KeyMapping {
  SDL_Keycode code;
  const std::string* key;
  bool keypad;  // a keypad key: it means this only with Num Lock off (else it types a digit)
};

const std::array<KeyMapping, 16> kKeyMappings{{
    {SDLK_RETURN, &kKeyEnter, false},
    {SDLK_KP_ENTER, &kKeyEnter, false},
    {SDLK_ESCAPE, &kKeyEsc, false},
    {SDLK_TAB, &kKeyTab, false},
    {SDLK_KP_TAB, &kKeyTab, false},
    {SDLK_BACKSPACE, &kKeyBackspace, false},
    {SDLK_KP_BACKSPACE, &kKeyBackspace, false},
    {SDLK_UP, &kKeyUp, false},
    {SDLK_DOWN, &kKeyDown, false},
    {SDLK_LEFT, &kKeyLeft, false},
    {SDLK_RIGHT, &kKeyRight, false},
    {SDLK_INSERT, &kKeyInsert, false},
    {SDLK_KP_8, &kKeyUp, true},
    {SDLK_KP_2, &kKeyDown, true},
    {SDLK_KP_4, &kKeyLeft, true},
    {SDLK_KP_6, &kKeyRight, true},
}};

// Alt+Enter, as DOS windows had it, and F11, as browsers have it.
bool IsFullScreenKey(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11) return true;
  return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
}

// Ctrl+letter types the letter's control code, 1 ... 26, as on the PC (Ctrl+Z is 26).
// Such keys send no text input. With Alt too (AltGr on some layouts) it is no control key.
bool PushControlCode(const SDL_Keysym& keysym) {
  const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
  const bool alt = (keysym.mod & KMOD_ALT) != 0;
  if (!ctrl || alt || keysym.sym < SDLK_a || keysym.sym > SDLK_z) return false;
  KeyboardPush(std::string(1, static_cast<char>(keysym.sym - SDLK_a + 1)));
  return true;
}

// The window system repeats a held key faster than the main loop reads keys (about 25
// a second against 16): the type-ahead buffer would fill, and the cursor would run on
// for a second after the key was let go. A repeat is taken only while no key waits, so
// a held key goes as fast as the program reads it and stops with its release; keys
// pressed one by one are all kept. The text of a repeated printable key follows its
// key-down event and goes with it.
bool RepeatDropped = false;

void HandleKeyDown(const SDL_KeyboardEvent& event) {
  RepeatDropped = event.repeat != 0 && KeyboardHasKey();
  if (RepeatDropped) return;
  if (IsFullScreenKey(event.keysym)) {
    if (event.repeat == 0) SdlToggleFullScreen();
    return;
  }
  if (PushControlCode(event.keysym)) return;
  const bool numLock = (event.keysym.mod & KMOD_NUM) != 0;
  if (event.keysym.sym == SDLK_KP_0 && !numLock) {
    KeyboardPush(kKeyInsert);
    return;
  }
  for (const KeyMapping& mapping : kKeyMappings) {
    if (mapping.code != event.keysym.sym) continue;
    if (mapping.keypad && numLock) return;
    KeyboardPush(*mapping.key);
    return;
  }
}

void HandleText(const SDL_TextInputEvent& event) {
  const bool repeatDropped = RepeatDropped;
  RepeatDropped = false;
  if (repeatDropped) return;
  // The PC's keys type ASCII; other characters have no key on it.
  for (const char* c = event.text; *c != '\0'; ++c) {
    const auto code = static_cast<unsigned char>(*c);
    if (code >= 32 && code < 127) KeyboardPush(std::string(1, *c));
  }
}

void HandleButton(const SDL_MouseButtonEvent& event) {
  int button = -1;
  if (event.button == SDL_BUTTON_LEFT) button = 0;
  if (event.button == SDL_BUTTON_RIGHT) button = 1;
  if (event.button == SDL_BUTTON_MIDDLE) button = 2;
  if (button < 0) return;
  if (event.type == SDL_MOUSEBUTTONUP) {
    // Let go anywhere, over the bars too: the stroke it ends stops at the screen's edge.
    const ScreenPoint point = WindowToScreenClamped(Sdl().picture, event.x, event.y);
    MouseDriverRecordRelease(button, point.x, point.y);
    return;
  }
  // A press on the black bars hits no screen pixel.
  const auto point = WindowToScreen(Sdl().picture, event.x, event.y);
  if (point) MouseDriverRecordPress(button, point->x, point->y, true);
}

void HandleMotion(int x, int y) {
  const ScreenPoint point = WindowToScreenClamped(Sdl().picture, x, y);
  MouseDriverMoveTo(point.x, point.y);
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      SdlFitWindow(event.data1, event.data2);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      SdlWindowChanged();
      break;
    default:
      break;
  }
}

// Files dropped on the window: SDL gives one event per file between the drop's begin
// and its end; the editor gets them together, in that order.
void HandleDrop(const SDL_DropEvent& event) {
  static std::vector<std::string> files;
  static bool inDrop = false;
  if (event.type == SDL_DROPBEGIN) {
    inDrop = true;
    files.clear();
    return;
  }
  if (event.type == SDL_DROPFILE && event.file != nullptr) {
    files.emplace_back(event.file);
    SDL_free(event.file);
    if (inDrop) return;
  }
  if (event.type == SDL_DROPTEXT && event.file != nullptr) SDL_free(event.file);
  inDrop = false;
  if (!files.empty()) BackendDropFiles(files);
  files.clear();
}

}  // namespace

WindowEvents SdlHandleEvent(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    HandleMotion(event.motion.x, event.motion.y);
    return WindowEvents::MotionOnly;
  }
  switch (event.type) {
    case SDL_QUIT:
      // The editor asks at its next pass, in its own pop-up.
      Sdl().closeAsked = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      HandleText(event.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleButton(event.button);
      break;
    case SDL_DROPBEGIN:
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPCOMPLETE:
      HandleDrop(event.drop);
      break;
    case SDL_SYSWMEVENT:
      // The window's mapping or unmapping, as the X connection told it. The message is
      // SDL's until the next look at its queue.
      if (X11HandleEvent(*event.syswm.msg)) SdlWindowChanged();
      return WindowEvents::Nothing;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      SdlWindowChanged();
      break;
    default:
      break;
  }
  return WindowEvents::Other;
}

WindowEvents SdlPollEvents() {
  // SDL's pump costs a round of locks and bookkeeping even when nothing came.
  const bool sdlQueueEmpty = !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  if (!X11MayHaveInput() && sdlQueueEmpty) return WindowEvents::Nothing;
  int x = 0, y = 0;
  if (!sdlQueueEmpty) {
    X11GiveBackMotion();
  } else if (X11TakeMotion(x, y)) {
    HandleMotion(x, y);
    return WindowEvents::MotionOnly;
  }
  WindowEvents seen = WindowEvents::Nothing;
  // Of a run of movement only where the pointer ended up matters: a press carries its
  // own place.
  bool moved = false;
  int lastX = 0, lastY = 0;
  // One pump, then the queue is emptied without pumping again: SDL_PollEvent pumps
  // for every event it returns, and each pump reads the connection.
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    if (event.type == SDL_SYSWMEVENT) {
      SdlHandleEvent(event);  // the X event behind one of SDL's, or behind none at all
      continue;
    }
    if (event.type == SDL_MOUSEMOTION) {
      moved = true;
      lastX = event.motion.x;
      lastY = event.motion.y;
      if (seen == WindowEvents::Nothing) seen = WindowEvents::MotionOnly;
      continue;
    }
    // Before the picture may move in the window, and before a button goes down or up
    // (a stroke follows the pointer up to its release).
    if (moved && (event.type == SDL_WINDOWEVENT || event.type == SDL_MOUSEBUTTONDOWN ||
                  event.type == SDL_MOUSEBUTTONUP)) {
      HandleMotion(lastX, lastY);
      moved = false;
    }
    SdlHandleEvent(event);
    seen = WindowEvents::Other;
  }
  if (moved) HandleMotion(lastX, lastY);
  return seen;
}

// The Load and Save menus: their pop-up pages and what each item runs. They live with
// the frame sets because four of their items are set commands, and files/ stays below.
#include "sets/menus.h"

#include <array>
#include <optional>
#include <vector>

#include "core/layout.h"
#include "core/mouse.h"
#include "core/state.h"
#include "files/load_frame.h"
#include "files/save_frame.h"
#include "platform/cannot_fail.h"
#include "platform/ega/image_block.h"
#include "sets/load_sets.h"
#include "sets/make_set_file.h"
#include "sets/save_sets.h"
#include "storage/pages.h"
#include "storage/warnings.h"
#include "ui/disk_checks.h"
#include "ui/popup.h"

namespace {


// The active frame as the Save menu copied it when it opened.
struct SavedFrame {
  std::vector<uint16_t> block;
  int arrayDim = 0;
};

// Item i (from 0) stands on pop-up line 4 + 2i and answers choice 2i + 1; the last item
// is the exit line.
template <typename Action>
struct MenuItem {
  const char* text;
  Action run;
};
constexpr int kItemCount = 6;

using LoadAction = void (*)();
using SaveAction = void (*)(const SavedFrame&);

// Items other than [1] close the menu's pop-up before their command runs.
template <void (*Command)()>
void CloseThen() {
  ClosePopup();
  Command();
}
template <void (*Command)()>
void SaveCloseThen(const SavedFrame&) {
  CloseThen<Command>();
}
void SaveFrame(const SavedFrame& frame) { SaveActiveFrame(frame.block, frame.arrayDim); }
void SaveClose(const SavedFrame&) { ClosePopup(); }

const std::array<MenuItem<LoadAction>, kItemCount> kLoadItems{{
    {" [1] Load Single Frame        ", LoadSingleFrame},  // it closes the pop-up itself
    {" [2] Load a Set Sequentially  ", CloseThen<LoadSetSequentially>},
    {" [3] Load a Set Randomly      ", CloseThen<LoadSetRandomly>},
    {" [4] Make a  .SET  File       ", CloseThen<MakeSetFile>},
    {" [5] Turn Warnings ON/OFF     ", CloseThen<ToggleWarnings>},
    {"    Press [Space] to exit.    ", ClosePopup},
}};

const std::array<MenuItem<SaveAction>, kItemCount> kSaveItems{{
    {" [1] Save Active Frame        ", SaveFrame},  // it closes the pop-up itself
    {" [2] Save Sequential Frame Set", SaveCloseThen<SaveSequentialSet>},
    {" [3] Save Random Frame Set    ", SaveCloseThen<SaveRandomSet>},
    {" [4] Show Save Calulations    ", SaveCloseThen<ShowSaveCalculations>},
    {" [5] Turn Warnings ON/OFF     ", SaveCloseThen<ToggleWarnings>},
    {"    Press [Space] to exit.    ", SaveClose},
}};

template <typename Action>
void ShowMenu(const char* heading, const std::array<MenuItem<Action>, kItemCount>& items) {
  OpenPopup();
  PrintPopupLines({{0, kPopupDashes}, {1, heading}, {2, kPopupDashes}});
  for (int i = 0; i < kItemCount; ++i) PrintPopupLines({{4 + 2 * i, items[static_cast<size_t>(i)].text}});
}

// Reads choices until one names an item; nullopt when the user backed out. Choices on
// blank or heading rows, and the keys "7" and "8", are read past.
std::optional<size_t> ReadItem() {
  for (;;) {
    AbortFlag = 0;
    float choice = 0;
    ReadMenuChoice(choice);
    if (AbortFlag == 1) return std::nullopt;
    const int n = static_cast<int>(choice);
    if (static_cast<float>(n) == choice && n % 2 == 1 && n >= 1 && n <= 2 * kItemCount - 1) {
      return static_cast<size_t>((n - 1) / 2);
    }
  }
}

}  // namespace

void LoadMenu() {
  ShowMenu("|       Load  Frame(s)       |", kLoadItems);
  const std::optional<size_t> item = ReadItem();
  if (!item) {
    ClosePopup();
    return;
  }
  kLoadItems[*item].run();
}

void SaveMenu() {
  SavedFrame frame{MakeBlockBuffer(FrameWidth, FrameHeight), ArrayDim(FrameWidth, FrameHeight)};
  HideMouse();
  CannotFail(ScreenGetBlock(kActiveFrameX, kActiveFrameY, kPreviewOriginX + FrameWidth, kPreviewOriginY + FrameHeight, frame.block));
  ShowMouse();
  ShowMenu("|       Save  Frame(s)       |", kSaveItems);
  // Backing out counts as the exit line.
  const size_t item = ReadItem().value_or(kItemCount - 1);
  kSaveItems[item].run(frame);
}

// Number printing, positioned text and the message lines.
#include "core/layout.h"

#include "core/mouse.h"
#include "core/state.h"
#include "platform/ega/text.h"

std::string NumberText(long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // The sign takes one place either way, so 48 and -48 print equally wide.
  return (value < 0 ? "-" : " ") + digits + " ";
}

void PrintAt(int row, int col, std::string_view text, bool newLine) {
  TextSetColor(15);
  TextLocate(row, col);
  TextPrint(text);
  if (newLine) TextNewLine();
}

void ClearMessageLines() {
  // Columns 39 to 80 inclusive: 80 - 39 + 1 = 42.
  const std::string blanks(42, ' ');
  // Stays in scope across both prints, as PrintAt does no hiding itself.
  const PointerHidden hidden;
  PrintAt(kMessageRow, kMessageCol, blanks);
  PrintAt(kSecondMessageRow, kMessageCol, blanks);
}

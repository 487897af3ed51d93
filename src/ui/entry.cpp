// One-line entry fields for text and for whole numbers: echo, Backspace, Enter, and a
// field that starts again blank when it overflows.
#include "ui/entry.h"

#include <limits>
#include <string>

#include "platform/bios/keyboard.h"
#include "platform/dos/dos_search.h"
#include "platform/ega/text.h"

namespace {

// A key that a text field takes: one typable character.
bool IsTextCharacter(const std::string& key) {
  return key.size() == 1 && IsTypableCharacter(static_cast<unsigned char>(key[0]));
}

bool IsDigit(const std::string& key) {
  return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
}

// The field's cells and what has been typed into it. Echo uses the text colour the
// caller set.
class Field {
 public:
  Field(int row, int col, int maxLength) : row_(row), col_(col), maxLength_(maxLength) {}

  // Blanks the field and forgets what was typed.
  void Start() {
    typed_.clear();
    Blank();
  }

  void Backspace() {
    typed_.pop_back();
    Blank();
    TextPrint(typed_);
  }

  // Appends an accepted character; one more than the field holds starts it again.
  void Type(char c) {
    if (static_cast<int>(typed_.size()) + 1 > maxLength_) {
      Start();
      return;
    }
    TextPrint(std::string(1, c));
    typed_ += c;
  }

  void Reprint() {
    TextLocate(row_, col_);
    TextPrint(typed_);
  }

  const std::string& Typed() const { return typed_; }

 private:
  void Blank() {
    TextLocate(row_, col_);
    if (maxLength_ > 0) TextPrint(std::string(static_cast<size_t>(maxLength_), ' '));
    TextLocate(row_, col_);
  }

  int row_;
  int col_;
  int maxLength_;
  std::string typed_;
};

// Reads keys into the field until Enter is pressed with something the caller accepts.
template <typename Accepts, typename MayFinish>
void ReadField(Field& field, Accepts accepts, MayFinish mayFinish) {
  field.Start();
  for (;;) {
    const std::string key = KeyboardRead();
    if (key.empty()) continue;
    if (key == kKeyEnter) {
      if (mayFinish(field.Typed())) return;
      field.Start();
      continue;
    }
    if (key == kKeyBackspace && !field.Typed().empty()) {
      field.Backspace();
      continue;
    }
    if (accepts(key)) field.Type(key[0]);
  }
}

int32_t DigitsValue(const std::string& digits) {
  int64_t value = 0;
  for (char d : digits) {
    value = value * 10 + (d - '0');
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(value);
}

}  // namespace

void EnterText(int row, int col, int maxLength, std::string& text) {
  Field field(row, col, maxLength);
  ReadField(field, IsTextCharacter, [](const std::string&) { return true; });
  if (!field.Typed().empty()) field.Reprint();
  text = field.Typed();
}

void EnterNumber(int row, int col, int maxLength, int32_t& value) {
  Field field(row, col, maxLength);
  ReadField(field, IsDigit, [](const std::string& typed) { return !typed.empty(); });
  value = DigitsValue(field.Typed());
}

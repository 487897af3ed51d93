// What a conversion step reports: success, or the file at fault and the reason in words.
#pragma once

#include <string>

struct Outcome {
  bool ok = true;
  std::string file;    // the input at fault, or the output that could not be written
  std::string reason;  // "not found", "wrong size (...)", ...

  static Outcome Success() { return {}; }
  static Outcome Failure(std::string file, std::string reason) { return {false, std::move(file), std::move(reason)}; }
};

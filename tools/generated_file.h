// The build's generated files: written beside their target and renamed over it.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

// Writes `target` through `write(out)` into a file beside it, then renames that over
// it, so that a failed run leaves no half-written file that the build would take as up
// to date. False, with a line on stderr, when it cannot be written.
template <typename Write>
bool WriteGeneratedFile(const std::string& target, Write write) {
  const std::string temporary = target + ".tmp";
  std::ofstream out(temporary, std::ios::trunc);
  write(out);
  out.close();
  if (!out || std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot write\n", target.c_str());
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// The files dropped on the window or the page, waiting for the editor.
#include "platform/bios/dropped_files.h"

#include "platform/backend.h"

namespace {

std::vector<std::string>& Waiting() {
  static std::vector<std::string> waiting;
  return waiting;
}

}  // namespace

void BackendDropFiles(const std::vector<std::string>& paths) {
  Waiting().insert(Waiting().end(), paths.begin(), paths.end());
}

std::vector<std::string> TakeDroppedFiles() {
  std::vector<std::string> taken;
  taken.swap(Waiting());
  return taken;
}

bool HasDroppedFiles() { return !Waiting().empty(); }

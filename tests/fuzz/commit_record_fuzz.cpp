// Feeds arbitrary bytes to the parse of a set save's commit record, which a later load
// reads from the folder: what it takes must name only plain entries of the folder and
// give back the very same text.
#include <cstdint>
#include <string>

#include "platform/dos/commit_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto entries = ParseCommitRecord(text);
  if (!entries) return 0;
  for (const CommitEntry& entry : *entries) {
    for (const std::string* name : {&entry.temporary, &entry.target}) {
      if (name->empty() || *name == "." || *name == ".." || name->find('/') != std::string::npos) __builtin_trap();
    }
  }
  if (CommitRecordText(*entries) != text) __builtin_trap();
  return 0;
}

// One run of pixmora-convert in the test process: its exit status and what it printed.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "convert/convert_main.h"

struct ConvertRun {
  int status = -1;
  std::string out, err;
};

inline ConvertRun Convert(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunConvert(args, out, err);
  return {status, out.str(), err.str()};
}

// pixmora-convert: frames and sets to and from PNG, AND masks, and the BASIC lines
// that load a set.
#include <iostream>
#include <string>
#include <vector>

#include "convert/convert_main.h"
#include "platform/dos.h"

int main(int argc, char** argv) {
  // A write past a file-size limit then fails with an error (and keeps the old file)
  // instead of ending the program.
  DosIgnoreFileSizeSignal();
  // Drive C is "/" and current: a relative name starts where the program was started,
  // and a name that does not exist exactly is found without regard to case.
  DosResetDrives();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunConvert(args, std::cout, std::cerr);
}

// pixmora-convert: frames and sets to and from PNG, AND masks, and the BASIC lines
// that load a set.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "convert/command_support.h"
#include "convert/convert_main.h"
#include "platform/backend.h"
#include "platform/dos/dos_drives.h"
#include "platform/dos/dos_files.h"

// The one back-end procedure that the DOS files call: a saved file is on the disk
// already, as on every desktop back-end.
bool BackendKeepSavedFile() { return true; }

int main(int argc, char** argv) {
  // A write past a file-size limit then fails with an error (and keeps the old file)
  // instead of ending the program.
  DosIgnoreFileSizeSignal();
  // Drive C is "/" and current: a relative name starts where the program was started,
  // and a name that does not exist exactly is found without regard to case.
  DosResetDrives();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = RunConvert(args, std::cout, std::cerr);
  // What is printed (the BASIC listing, a help text) is the product: a standard output
  // that cannot take it makes the run a failure, not a success.
  std::cout.flush();
  if (status == kExitDone && (std::fflush(stdout) != 0 || !std::cout)) {
    std::cerr << "pixmora-convert: standard output: cannot be written\n";
    return kExitFailed;
  }
  return status;
}

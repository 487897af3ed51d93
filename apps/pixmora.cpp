// pixmora: the sprite and animation-frame editor in a window.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/startup.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_window.h"

namespace {

constexpr const char* kVersion = "pixmora 0.1.0";
constexpr const char* kHelp =
    "usage: pixmora\n"
    "Pixmora, an editor for EGA sprites and animation frames in BASIC memory-image\n"
    "(BSAVE) files. It takes no arguments: start it in the folder of your frames (DOS\n"
    "drive C is \"/\", the current directory is where you start it). The intro's sprites\n"
    "PMAUX.PM are looked for there, then beside the program, then in ../share/pixmora/.\n"
    "  --help       this text\n"
    "  --version    the version\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    if (std::strcmp(argv[1], "--help") == 0 && argc == 2) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (std::strcmp(argv[1], "--version") == 0 && argc == 2) {
      std::puts(kVersion);
      return 0;
    }
    std::fprintf(stderr, "pixmora: takes no arguments (try --help)\n");
    return 2;
  }
  std::string error;
  if (!SdlOpenWindow(error)) {
    std::fprintf(stderr, "pixmora: cannot open a window: %s\n", error.c_str());
    std::fprintf(stderr, "pixmora: it needs a graphical display (is DISPLAY set?)\n");
    return 1;
  }
  ScreenReset();
  StartUp();
}

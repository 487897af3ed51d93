// Build-time tool: writes the page's copy of the rule of which characters the editor's
// name fields take (IsTypableCharacter) as an emscripten library, so that the browser
// page checks the names it copies onto drive C by the very rule the program lists them
// by.
//
//   pixmora_typable_table_gen OUT.js
#include <cstdio>
#include <fstream>
#include <string>

#include "generated_file.h"
#include "platform/dos/dos_search.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.js\n", argv[0]);
    return 2;
  }
  // The page's names are JavaScript strings: a table of the codes below 128 holds the
  // whole rule only while no code above them is typable.
  for (int c = 128; c < 256; ++c) {
    if (IsTypableCharacter(static_cast<unsigned char>(c))) {
      std::fprintf(stderr, "%s: character %d is typable; the table holds codes below 128 only\n", argv[0], c);
      return 1;
    }
  }

  const bool written = WriteGeneratedFile(argv[1], [&](std::ofstream& out) {
    out << "// Generated at build time by pixmora_typable_table_gen (tools/typable_table_gen.cpp)\n"
        << "// from IsTypableCharacter (src/platform/dos/dos_search.h); do not edit.\n"
        << "// PixmoraTypable.codes[c] is 1 where the editor's name fields take the character\n"
        << "// of code c (0..127), else 0.\n\n"
        << "mergeInto(LibraryManager.library, {\n"
        << "  $PixmoraTypable: {\n"
        << "    codes: [";
    for (int c = 0; c < 128; ++c) {
      out << (c % 32 == 0 ? "\n      " : " ") << (IsTypableCharacter(static_cast<unsigned char>(c)) ? 1 : 0) << ',';
    }
    out << "\n    ],\n"
        << "  },\n"
        << "});\n";
  });
  return written ? 0 : 1;
}

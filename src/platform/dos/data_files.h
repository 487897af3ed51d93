// The program's own data files (the intro's sprites): where they are looked for and
// how they are read, so that the program works from any folder and from any install.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads at most maxBytes of the file `name` from the first place that has an entry of
// that name: the DOS current directory (without regard to case), the executable's
// folder, ../share/pixmora/ beside it, and the data folder of the install. A place
// whose entry cannot be read (a folder, a broken file) ends the search with false, as
// does a name found nowhere.
[[nodiscard]] bool DataFileRead(const std::string& name, size_t maxBytes, std::vector<uint8_t>& bytes);

// The host folders searched after the current directory, in order.
std::vector<std::string> DataFileFolders();

// When set, only the current directory is searched (for tests of a missing file).
void DataFileSearchCurrentDirOnly(bool only);

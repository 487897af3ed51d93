// pixmora-convert's command line: the subcommand table and the overview.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs the program with its arguments (without the program's name) and returns the
// exit status. File names are DOS names on the drives as they are set up (the program
// has drive C rooted at "/", where names without a drive start in the current folder).
int RunConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

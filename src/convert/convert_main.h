// pixmora-convert's command line: the subcommand table and the overview.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs the program with its arguments (without the program's name) and returns the
// exit status.
int RunConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Parsing a subcommand's arguments.
#include "convert/options.h"

#include <algorithm>

namespace {

// Sorts arguments into positional ones and known options, and reads plain decimal numbers.
// ParseArgs does not stop at a fault: it keeps the first one in words and goes on, so a later
// --help is still seen. The caller must look at help and error before using the values.
const OptionSpec* FindSpec(std::string_view name, std::span<const OptionSpec> specs) {
  const auto found = std::find_if(specs.begin(), specs.end(), [name](const OptionSpec& s) { return s.name == name; });
  return found == specs.end() ? nullptr : &*found;
}

// A lone "-" is a positional argument.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

}  // namespace

std::string ParsedArgs::Value(std::string_view option) const {
  const auto found = values.find(option);
  return found == values.end() ? std::string() : found->second;
}

ParsedArgs ParseArgs(std::span<const std::string> args, std::span<const OptionSpec> specs) {
  ParsedArgs parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
      continue;
    }
    if (!IsOption(arg)) {
      parsed.positional.push_back(arg);
      continue;
    }
    const OptionSpec* spec = FindSpec(arg, specs);
    if (spec == nullptr) {
      if (parsed.error.empty()) parsed.error = "unknown option " + arg;
      continue;
    }
    if (parsed.Has(arg)) {
      if (parsed.error.empty()) parsed.error = arg + " is given twice";
      // Skips the repeated option's value, which would otherwise be taken as a positional
      // argument.
      if (spec->takesValue) ++i;
      continue;
    }
    if (!spec->takesValue) {
      parsed.values[arg] = "";
    } else if (i + 1 < args.size()) {
      // The next argument is the value even when it begins with "-".
      parsed.values[arg] = args[++i];
    } else if (parsed.error.empty()) {
      parsed.error = arg + " needs a value";
    }
  }
  return parsed;
}

bool ParseWholeNumber(const std::string& text, int min, int max, int& value) {
  // Nine digits at most, 999999999, fit an int, so stoi cannot overflow. On refusal value stays
  // untouched.
  if (text.empty() || text.size() > 9) return false;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  const int number = std::stoi(text);
  if (number < min || number > max) return false;
  value = number;
  return true;
}

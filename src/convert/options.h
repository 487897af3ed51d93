// The command line of a subcommand: its positional arguments and options, checked
// against the options it knows.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct OptionSpec {
  std::string_view name;  // "-o", "--scale", ...
  bool takesValue;
};

struct ParsedArgs {
  std::vector<std::string> positional;
  std::map<std::string, std::string, std::less<>> values;  // options with a value, and flags ("")
  bool help = false;
  std::string error;  // a usage error, in words

  [[nodiscard]] bool Has(std::string_view option) const { return values.find(option) != values.end(); }
  [[nodiscard]] std::string Value(std::string_view option) const;
};

ParsedArgs ParseArgs(std::span<const std::string> args, std::span<const OptionSpec> specs);

// A whole number min..max written in decimal digits only.
[[nodiscard]] bool ParseWholeNumber(const std::string& text, int min, int max, int& value);

// A program's settings from a file, `--config FILE`: one `option value` a
// line, the option named as its long option without the "--", the value the
// rest of the line; a `#` at the start or after a blank begins a comment,
// blank lines are passed over. The
// file's settings come before the command line's, so that with a parser
// where the last of an option counts, the command line wins.
#pragma once

#include <string>
#include <vector>

namespace config_file {

// The command line with every `--config FILE` taken out and the file's
// settings put in front of the rest, as "--option", "value". `known` lists
// the long options that take a value (ending in nullptr). False, with a
// one-line reason, for a file that cannot be read, an option not in `known`
// (or `config` itself) or an option without its value.
class Arguments {
 public:
  Arguments(int argc, const char* const* argv, const char* const* known);

  bool Ok(std::string& error) const;
  int Count() const { return static_cast<int>(pointers_.size()); }
  const char* const* Values() const { return pointers_.data(); }

 private:
  void ReadFile(const std::string& path, const char* const* known);

  std::vector<std::string> words_;
  std::vector<const char*> pointers_;
  std::string error_;
};

}  // namespace config_file

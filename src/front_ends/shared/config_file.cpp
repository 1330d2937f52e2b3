/*
 * Builds one argument list out of the command line and the settings files it names. The
 * constructor sets plain arguments aside while ReadFile appends file settings to words_, then
 * joins the two and takes pointers for the parser. The first fault is kept in error_ and stops the
 * reading, so Ok should be asked before the list is used.
 */
#include "front_ends/shared/config_file.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>

namespace config_file {

namespace {

constexpr char kConfig[] = "--config";
constexpr char kSpaces[] = " \t\r";

bool Knows(const char* const* known, const std::string& option) {
  for (; *known; ++known) {
    if (option == *known) return true;
  }
  return false;
}

// A comment starts at a "#" that begins the line or follows a blank, so that
// a value may hold one ("web /srv/class#2").
std::string WithoutComment(const std::string& line) {
  for (std::size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1)) {
    if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') return line.substr(0, at);
  }
  return line;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(kSpaces);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

}  // namespace

Arguments::Arguments(int argc, const char* const* argv, const char* const* known) {
  std::vector<std::string> rest;
  for (int i = 1; i < argc && error_.empty(); ++i) {
    if (std::strcmp(argv[i], kConfig) != 0) {
      rest.emplace_back(argv[i]);
    } else if (i + 1 < argc) {
      ReadFile(argv[++i], known);
    } else {
      error_ = std::string(kConfig) + " needs a value";
    }
  }
  // File settings are already in words_, so the program's name goes in ahead of them. "prog --port
  // 1 --config f", with "port 2" in f, gives prog --port 2 --port 1.
  words_.insert(words_.begin(), argc > 0 ? argv[0] : "");
  words_.insert(words_.end(), rest.begin(), rest.end());
  // Pointers are taken only once words_ is complete, since a later insertion could move the
  // strings and leave them dangling.
  for (const std::string& word : words_) pointers_.push_back(word.c_str());
}

bool Arguments::Ok(std::string& error) const {
  if (error_.empty()) return true;
  error = error_;
  return false;
}

void Arguments::ReadFile(const std::string& path, const char* const* known) {
  // A folder opens as a file that reads as empty: it would pass for no settings.
  struct stat info;
  std::ifstream file(path);
  if (!file || ::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
    error_ = std::string(kConfig) + " " + path + " cannot be read";
    return;
  }
  std::string line;
  // Blank and comment lines are counted too, so that the number in an error matches the file.
  for (int number = 1; std::getline(file, line); ++number) {
    line = Trimmed(WithoutComment(line));
    if (line.empty()) continue;
    const std::size_t gap = line.find_first_of(kSpaces);
    const std::string option = "--" + line.substr(0, gap);
    // Blanks inside a value stay: "web /srv/my class # old" gives "--web" and "/srv/my class".
    const std::string value = gap == std::string::npos ? "" : Trimmed(line.substr(gap));
    const std::string where = path + ":" + std::to_string(number) + ": ";
    // `config` is refused even if `known` lists it, so a settings file cannot name another.
    if (option == kConfig || !Knows(known, option)) {
      error_ = where + "unknown setting " + option.substr(2);
    } else if (value.empty()) {
      error_ = where + option.substr(2) + " needs a value";
    } else {
      words_.push_back(option);
      words_.push_back(value);
      continue;
    }
    return;
  }
}

}  // namespace config_file

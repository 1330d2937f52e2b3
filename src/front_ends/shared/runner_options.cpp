/*
 * Turns a command line into Options, one flag and its value at a time. ParseOptions looks each
 * flag up in kFlagReaders and calls its reader, which checks the value and stores it through a
 * shared Parsing, or writes the error and returns false. The first failure ends the parse, and
 * options may then be partly filled. Conflicts between two folder flags are checked after the
 * loop, when both values are known.
 */
#include "front_ends/shared/runner_options.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace runner {

namespace {

// Takes digits only, so a sign or blank that strtol would accept is refused. The caller must make
// sure that at + count lies within text; ParseStart does so by checking the length first.
bool Digits(const std::string& text, std::size_t at, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// month must be 1 to 12, since it indexes the table. February has 29 days in 2000 (divisible by
// 400) and 28 in 2100 (divisible by 100 only).
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool ReadKeysFile(const std::string& path, std::string& keys) {
  // Binary mode leaves the line ends as they are in the file; both CR and LF are dropped below, so
  // "ab\r\ncd" becomes "abcd".
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return false;
  keys.clear();
  for (const char ch : text)
    if (ch != '\n' && ch != '\r') keys += ch;
  return true;
}

// A tick count: a non-negative decimal number, below a bound that keeps the
// clock's count of 1/64 ticks in range (some 1.7 million years of ticks).
bool ParseTicks(const std::string& text, double& ticks) {
  constexpr double kMostTicks = 1e15;
  // Letters and signs are refused here because strtod would also take "1e5", "inf" or "-3".
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
  char* end = nullptr;
  ticks = std::strtod(text.c_str(), &end);
  // strtod must have used the whole text: "1.2.3" stops at the second point, and "." converts
  // nothing, so both fail.
  return end == text.c_str() + text.size() && ticks <= kMostTicks;
}

// What the readers share during one ParseOptions call. The references point at the caller's
// objects; haveKeys lets a second key script be refused.
struct Parsing {
  Options& options;
  bool haveKeys;
  std::string& error;
};

bool IsDirectory(const std::string& path) {
  // The error_code overload makes a path that cannot be examined count as no directory instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool ReadFolder(const std::string& flag, const std::string& value, Parsing& parsing) {
  // An empty value fails here too, so an empty folder string in Options can stand for "not given".
  if (!IsDirectory(value)) {
    parsing.error = flag + " " + value + " is not a directory";
    return false;
  }
  Options& options = parsing.options;
  (flag == "--dir" ? options.dir : flag == "--records" ? options.records : options.data) = value;
  if (flag == "--dir") options.machine.directory = value;
  return true;
}

bool ReadStart(const std::string&, const std::string& value, Parsing& parsing) {
  if (ParseStart(value, parsing.options.machine)) return parsing.options.startGiven = true;
  parsing.error = "--start \"" + value + "\" is not a date and time \"YYYY-MM-DD HH:MM:SS\" from 1980 to 2099";
  return false;
}

bool ReadKeys(const std::string& flag, const std::string& value, Parsing& parsing) {
  if (parsing.haveKeys) {
    parsing.error = "only one key script: --keys or --keys-file, once";
    return false;
  }
  // Set apart from the keys themselves, so that --keys "" still counts as a script and a second
  // one is refused.
  parsing.haveKeys = true;
  parsing.options.scripted = true;
  if (flag == "--keys") {
    parsing.options.keys = value;
    return true;
  }
  if (ReadKeysFile(value, parsing.options.keys)) return true;
  parsing.error = "--keys-file " + value + " cannot be read";
  return false;
}

bool ReadStopAt(const std::string&, const std::string& value, Parsing& parsing) {
  double ticks = 0;
  if (!ParseTicks(value, ticks)) {
    parsing.error = "--stop-at " + value + " is not a tick count";
    return false;
  }
  parsing.options.stopAt = ticks;
  return true;
}

// Only the name is checked. A repeated output flag replaces the earlier name, unlike a repeated
// key script.
bool ReadOutput(const std::string& flag, const std::string& value, Parsing& parsing) {
  if (value.empty()) {
    parsing.error = flag + " needs a file name";
    return false;
  }
  Options& options = parsing.options;
  (flag == "--transcript"   ? options.transcriptPath
   : flag == "--screenshot" ? options.screenshotPath
   : flag == "--spoken"     ? options.spokenPath
                            : options.soundPath) = value;
  return true;
}

struct FlagReader {
  const char* flag;
  bool (*read)(const std::string& flag, const std::string& value, Parsing& parsing);
};
// Readers serving several flags tell them apart by name and treat the last case as the default, so
// a new flag given to ReadFolder or ReadOutput needs its own branch there.
constexpr FlagReader kFlagReaders[] = {
    {"--dir", ReadFolder},   {"--records", ReadFolder}, {"--data", ReadFolder},       {"--start", ReadStart},
    {"--keys", ReadKeys},    {"--keys-file", ReadKeys}, {"--transcript", ReadOutput}, {"--screenshot", ReadOutput},
    {"--sound", ReadOutput}, {"--stop-at", ReadStopAt}, {"--spoken", ReadOutput},
};

const FlagReader* ReaderOf(const std::string& flag) {
  for (const FlagReader& reader : kFlagReaders) {
    if (flag == reader.flag) return &reader;
  }
  return nullptr;
}

}  // namespace

bool ParseStart(const std::string& text, platform::MachineConfig& machine) {
  // Exactly "YYYY-MM-DD HH:MM:SS".
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return false;
  int year, month, day, hour, minute, second;
  if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
      !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second))
    return false;
  // The order matters: the month is checked before DaysInMonth uses it as an index. 2023-02-29
  // fails here because that February has 28 days.
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59)
    return false;
  // Stored only once every check has passed, so a refused text leaves machine unchanged.
  machine.year = year;
  machine.month = month;
  machine.day = day;
  machine.hour = hour;
  machine.minute = minute;
  machine.second = second;
  return true;
}

bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
  options = Options{};
  Parsing parsing{options, false, error};
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // Returns at once, skipping later arguments and the folder check below; an error in an earlier
    // argument has already won.
    if (flag == "--help" || flag == "--version") {
      (flag == "--help" ? options.help : options.version) = true;
      return true;
    }
    const FlagReader* reader = ReaderOf(flag);
    if (reader == nullptr) {
      // A lone "-" is reported as an unexpected argument, not as an option.
      error = (flag.size() > 1 && flag[0] == '-' ? "unknown option " : "unexpected argument ") + flag;
      return false;
    }
    if (i + 1 >= argc) {
      error = flag + " needs a value";
      return false;
    }
    // The next argument is taken as the value whatever it looks like: in "--keys --help" the
    // script is "--help" and no help is asked for.
    if (!reader->read(flag, argv[++i], parsing)) return false;
  }
  if (!options.dir.empty() && !options.records.empty()) {
    error = "--dir and --records both name the folder of the records: give one";
    return false;
  }
  return true;
}

}  // namespace runner

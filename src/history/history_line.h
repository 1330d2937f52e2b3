// One line of a class's history: an answer a pupil gave in Practice, or a
// Practice finished. The file's columns, in their order, are kHeader's.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace history {

inline constexpr std::string_view kHeader =
    "time,last_name,first_name,topic,kind,problem,answer,right,mistake,tried,correct,percent";
inline constexpr int kColumns = 12;

enum class Kind { Answer, Practice };

struct Line {
  std::string time;  // ISO 8601 with its offset, as written
  std::string last, first;
  int topic = 0;
  Kind kind = Kind::Answer;
  // An answer: the problem and the answer as typed, whether it was right,
  // and the mistake's name when it was not.
  std::string problem, answer;
  bool right = false;
  std::string mistake;
  // A Practice: its tallies as the record keeps them.
  int tried = 0, correct = 0, percent = 0;

  bool operator==(const Line&) const = default;
};

// "2027-01-05T09:12:44+01:00" for a moment and the local offset in minutes.
std::string FormatTime(std::time_t moment, int offsetMinutes);
// The moment a written time stands for (UTC seconds), or nothing when the
// text is not such a time.
std::optional<std::time_t> ParseTime(std::string_view text);

// The line's CSV text with its line end.
std::string FormatLine(const Line& line);
// A line of the file (without its line end) read back; nothing for a line
// of another width or with a field that does not parse.
std::optional<Line> ParseLine(std::string_view text);

}  // namespace history

// What the teacher's dashboard shows, reckoned from a class's history: who
// needs help and why, the class's common mistakes this week, the topics
// passed week by week, and each pupil's Practices over time.
#pragma once

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "history/history_line.h"

namespace history {

inline constexpr int kPassPercent = 80;  // under it the tutor says "Nice try!"
inline constexpr int kIdleDays = 14;

struct Pupil {
  std::string last, first;
  bool operator<(const Pupil& other) const { return last != other.last ? last < other.last : first < other.first; }
  bool operator==(const Pupil&) const = default;
};

enum class HelpReason { FailedTwice, SameMistake, Idle, NotStarted };

struct HelpNote {
  Pupil pupil;
  HelpReason reason;
  int topic = -1;         // FailedTwice: the topic
  std::string mistake;    // SameMistake: its name
  int count = 0, of = 0;  // SameMistake: that many of the week's wrong answers; Idle: days
};

struct MistakeTally {
  std::string mistake;
  int count = 0;
  std::string problem, answer;  // the latest example
};

struct WeekTally {
  std::time_t weekStart;  // Monday 00:00, local time
  int passed = 0;         // Practices of 80 and up
};

struct Point {
  std::time_t when;
  int percent;
};

// Dates are reckoned in the server's time zone, `offsetMinutes` east of UTC.
struct Clock {
  std::time_t now;
  int offsetMinutes = 0;
};

// The Monday 00:00 (local) of the week that holds a moment.
std::time_t WeekStart(std::time_t moment, int offsetMinutes);

// The pupils who need help: a topic failed at its last two Practices; one
// mistake in more than a third of this week's wrong answers, when there are
// at least three; no Practice for 14 days; on the class list and never
// practised.
std::vector<HelpNote> NeedsHelp(const std::vector<Line>& lines, const std::vector<Pupil>& roster, Clock clock);

// This week's mistakes, the most common first.
std::vector<MistakeTally> CommonMistakes(const std::vector<Line>& lines, Clock clock);

// A tally a week from the week of `from` to this week.
std::vector<WeekTally> PassedByWeek(const std::vector<Line>& lines, std::time_t from, Clock clock);

// A pupil's Practices, topic by topic, from `from` on.
std::map<int, std::vector<Point>> PracticeSeries(const std::vector<Line>& lines, const Pupil& pupil, std::time_t from);
// A pupil's wrong answers counted by mistake, and the last `most` of them.
std::map<std::string, int> MistakesByKind(const std::vector<Line>& lines, const Pupil& pupil, std::time_t from);
std::vector<Line> LastMissed(const std::vector<Line>& lines, const Pupil& pupil, std::size_t most);

// Whether a line is about that pupil.
inline bool Of(const Line& line, const Pupil& pupil) { return line.last == pupil.last && line.first == pupil.first; }

}  // namespace history

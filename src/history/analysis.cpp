/*
 * Reckons the dashboard's figures from history lines in memory, without changing them. NeedsHelp
 * first gathers the lines into one log a pupil, then draws notes from each log and from the class
 * list; the other queries filter the lines directly. WeekStart sets the week limits for all weekly
 * figures, so they agree on when Monday begins. Where the order of lines matters, as for the last
 * two Practices or the latest example, it is the order in the vector, not that of the time stamps.
 */
#include "history/analysis.h"

#include <algorithm>

namespace history {
namespace {

// A time that does not parse counts as the start of 1970, so it falls before the current week.
std::time_t When(const Line& line) { return ParseTime(line.time).value_or(0); }

// Rounds down where plain division rounds toward zero: -1 over 86400 gives -1, not 0, so that
// moments before 1970 land on the right day.
long long FloorDiv(long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// What NotesOf needs of one pupil. The counts in weekMistakes add up to weekWrong; a lastPractice
// of 0 means none.
struct PupilLog {
  std::map<int, std::vector<int>> percents;  // a topic's Practices in order
  std::time_t lastPractice = 0;
  std::map<std::string, int> weekMistakes;
  int weekWrong = 0;
};

// A line of either kind makes an entry, so a pupil with answers alone has a log with empty
// percents. NeedsHelp relies on that to report NotStarted.
std::map<Pupil, PupilLog> Logs(const std::vector<Line>& lines, Clock clock) {
  const std::time_t week = WeekStart(clock.now, clock.offsetMinutes);
  std::map<Pupil, PupilLog> logs;
  for (const Line& line : lines) {
    PupilLog& log = logs[{line.last, line.first}];
    const std::time_t when = When(line);
    if (line.kind == Kind::Practice) {
      log.percents[line.topic].push_back(line.percent);
      // The maximum, not the last one read, as lines need not be in order of time.
      log.lastPractice = std::max(log.lastPractice, when);
    } else if (!line.right && when >= week) {
      ++log.weekWrong;
      ++log.weekMistakes[line.mistake.empty() ? "other" : line.mistake];
    }
  }
  return logs;
}

void NotesOf(const Pupil& pupil, const PupilLog& log, Clock clock, std::vector<HelpNote>& notes) {
  for (const auto& [topic, percents] : log.percents) {
    const std::size_t n = percents.size();
    // The size test guards the two indexes. Percents 90, 70, 75 make a note; 70, 75, 80 do not,
    // since 80 passes.
    if (n >= 2 && percents[n - 1] < kPassPercent && percents[n - 2] < kPassPercent)
      notes.push_back({pupil, HelpReason::FailedTwice, topic, {}, 0, 0});
  }
  // Multiplying avoids a rounded third: 2 of 5 counts (6 > 5), 1 of 3 does not (3 > 3 fails). Two
  // mistakes can each pass the mark and make two notes.
  if (log.weekWrong >= 3)
    for (const auto& [mistake, count] : log.weekMistakes)
      if (count * 3 > log.weekWrong)
        notes.push_back({pupil, HelpReason::SameMistake, -1, mistake, count, log.weekWrong});
  // Without the first test, a pupil who never practised would seem idle since 1970. Exactly 14
  // days already counts.
  if (log.lastPractice && clock.now - log.lastPractice >= kIdleDays * 86400LL)
    notes.push_back({pupil, HelpReason::Idle, -1, {}, static_cast<int>((clock.now - log.lastPractice) / 86400), 0});
}

}  // namespace

std::time_t WeekStart(std::time_t moment, int offsetMinutes) {
  const long long local = static_cast<long long>(moment) + offsetMinutes * 60LL;
  const long long days = FloorDiv(local, 86400);
  // Adding 3 makes Monday 0, so day 0 steps back 3 to day -3. The second modulo keeps the step
  // positive before 1970: day -4, a Sunday, steps back 6 to day -10.
  const long long monday = days - (((days + 3) % 7) + 7) % 7;  // 1970-01-01 was a Thursday
  return static_cast<std::time_t>(monday * 86400 - offsetMinutes * 60LL);
}

// Notes from the logs come first, by last then first name, and include pupils who are not on the
// class list; NotStarted notes follow in the list's order. One pupil can get several notes.
std::vector<HelpNote> NeedsHelp(const std::vector<Line>& lines, const std::vector<Pupil>& roster, Clock clock) {
  const std::map<Pupil, PupilLog> logs = Logs(lines, clock);
  std::vector<HelpNote> notes;
  for (const auto& [pupil, log] : logs) NotesOf(pupil, log, clock, notes);
  for (const Pupil& pupil : roster) {
    const auto found = logs.find(pupil);
    if (found == logs.end() || found->second.percents.empty())
      notes.push_back({pupil, HelpReason::NotStarted, -1, {}, 0, 0});
  }
  return notes;
}

std::vector<MistakeTally> CommonMistakes(const std::vector<Line>& lines, Clock clock) {
  const std::time_t week = WeekStart(clock.now, clock.offsetMinutes);
  std::map<std::string, MistakeTally> tallies;
  for (const Line& line : lines) {
    if (line.kind != Kind::Answer || line.right || When(line) < week) continue;
    const std::string name = line.mistake.empty() ? "other" : line.mistake;
    MistakeTally& tally = tallies[name];
    tally.mistake = name;
    ++tally.count;
    // Each later line overwrites the example, so the last one in the vector stays.
    tally.problem = line.problem;
    tally.answer = line.answer;
  }
  std::vector<MistakeTally> sorted;
  for (auto& [name, tally] : tallies) sorted.push_back(std::move(tally));
  // Equal counts keep the map's order, by name, because the sort is stable.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.count > b.count; });
  return sorted;
}

std::vector<WeekTally> PassedByWeek(const std::vector<Line>& lines, std::time_t from, Clock clock) {
  std::vector<WeekTally> weeks;
  const std::time_t last = WeekStart(clock.now, clock.offsetMinutes);
  // A week is 7 days of 86,400 s here: the server's offset is taken as fixed.
  for (std::time_t week = WeekStart(from, clock.offsetMinutes); week <= last; week += 7 * 86400)
    weeks.push_back({week});
  // Empty when `from` lies in a week after this one; front() below needs an element.
  if (weeks.empty()) return weeks;
  for (const Line& line : lines) {
    if (line.kind != Kind::Practice || line.percent < kPassPercent) continue;
    const std::time_t when = When(line);
    // Needed before the division, which rounds toward zero and would count a line from just before
    // the first week in it.
    if (when < weeks.front().weekStart) continue;
    // A Practice 10 days after the first Monday gives index 1. Lines stamped after this week fall
    // past the end and are not counted.
    const std::size_t index = static_cast<std::size_t>((when - weeks.front().weekStart) / (7 * 86400));
    if (index < weeks.size()) ++weeks[index].passed;
  }
  return weeks;
}

// Points stay in the order of the lines, and a topic without a Practice in the period has no
// entry.
std::map<int, std::vector<Point>> PracticeSeries(const std::vector<Line>& lines, const Pupil& pupil, std::time_t from) {
  std::map<int, std::vector<Point>> series;
  for (const Line& line : lines)
    if (line.kind == Kind::Practice && Of(line, pupil) && When(line) >= from)
      series[line.topic].push_back({When(line), line.percent});
  return series;
}

std::map<std::string, int> MistakesByKind(const std::vector<Line>& lines, const Pupil& pupil, std::time_t from) {
  std::map<std::string, int> counts;
  for (const Line& line : lines)
    if (line.kind == Kind::Answer && !line.right && Of(line, pupil) && When(line) >= from)
      ++counts[line.mistake.empty() ? "other" : line.mistake];
  return counts;
}

// Walks from the end, so the newest line comes first, and stops as soon as `most` are found.
std::vector<Line> LastMissed(const std::vector<Line>& lines, const Pupil& pupil, std::size_t most) {
  std::vector<Line> missed;
  for (auto line = lines.rbegin(); line != lines.rend() && missed.size() < most; ++line)
    if (line->kind == Kind::Answer && !line->right && Of(*line, pupil)) missed.push_back(*line);
  return missed;
}

}  // namespace history

/*
 * Turns typed numbers into lines of the class history. Between BeginAnswer and EndAnswer,
 * NoteEntry keeps the latest value of each part in the one shared answer; EndAnswer takes it,
 * clears it and writes it with the problem and the verdict. PracticeEnded writes its tally line
 * through the same LineNow and Write, and needs no open answer.
 */
#include "lessons/engine/practice_history.h"

#include <cstring>
#include <ctime>
#include <string>

#include "catalogue/topic_catalogue.h"
#include "history/history_line.h"
#include "history/mistakes.h"
#include "lessons/engine/lesson_selection.h"
#include "platform/machine.h"
#include "records/student_record.h"

namespace lessons::practice_history {

namespace {

// kParts is both the size of the arrays and the result for no part, so it must be ruled out before
// indexing.
enum Part { kWhole, kNumerator, kDenominator, kParts };

struct AnswerState {
  bool open = false;
  // Tells a typed 0 from a part that was not entered.
  bool typed[kParts] = {};
  std::int32_t value[kParts] = {};
};
AnswerState answer;

// The part a prompt asks for, or kParts for a step that is not the answer.
Part PartOf(const char* prompt) {
  if (std::strstr(prompt, "denominator") != nullptr) return kDenominator;
  if (std::strstr(prompt, "numerator") != nullptr) return kNumerator;
  if (std::strstr(prompt, "whole number") != nullptr) return kWhole;
  return kParts;
}

// The subtracting topics: the second category, and the second topic of
// mixed numerals.
char OperationOf(int category, int level) { return category == 2 || (category == 3 && level == 2) ? '-' : '+'; }

history::Numeral NumeralOf(const MixedNumeral& m) { return {m.whole, m.part.numerator, m.part.denominator}; }

history::Line LineNow(history::Kind kind) {
  history::Line line;
  const int offset = dos::UtcOffsetMinutes();
  // The offset is in minutes: 60 takes 3600 seconds off CalendarTime.
  line.time = history::FormatTime(static_cast<std::time_t>(dos::CalendarTime() - offset * 60LL), offset);
  const records::StudentRecord& pupil = records::state.currentRecord;
  // The length is bounded by the field, so a name that fills it without a terminator is still read
  // correctly.
  line.last.assign(pupil.lastName, strnlen(pupil.lastName, sizeof pupil.lastName));
  line.first.assign(pupil.firstName, strnlen(pupil.firstName, sizeof pupil.firstName));
  line.topic = catalogue::IndexOf(currentCategory, currentLevel);
  line.kind = kind;
  return line;
}

void Write(const history::Line& line) {
  if (line.topic < 0) return;
  const std::string text = history::FormatLine(line);
  records::ClassOfThisRun().AddToHistory(text.c_str());
}

}  // namespace

void NoteEntry(const char* prompt, std::int32_t value) {
  const Part part = PartOf(prompt);
  if (!answer.open || part == kParts) return;
  answer.typed[part] = true;
  answer.value[part] = value;
}

void BeginAnswer() {
  answer = AnswerState{};
  answer.open = true;
}

void EndAnswer(const Problem& problem, bool right) {
  // Copied and cleared first, so the early return below also leaves no answer open. A denominator
  // alone does not count as an answer.
  const AnswerState typed = answer;
  answer = AnswerState{};
  if (!typed.open || !(typed.typed[kWhole] || typed.typed[kNumerator])) return;
  const history::FractionProblem asked = {NumeralOf(problem.first), OperationOf(currentCategory, currentLevel),
                                          NumeralOf(problem.second)};
  // Parts not typed are 0, but a missing denominator becomes 1: a lone whole number 3 is passed on
  // as 3 and 0/1.
  const history::Numeral given = {typed.value[kWhole], typed.value[kNumerator],
                                  typed.typed[kDenominator] ? typed.value[kDenominator] : 1};
  history::Line line = LineNow(history::Kind::Answer);
  line.problem = history::ProblemText(asked);
  line.answer = history::NumeralText(given);
  line.right = right;
  if (!right) line.mistake = history::NameMistake(asked, given);
  Write(line);
}

void PracticeEnded(std::int16_t tried, std::int16_t correct) {
  history::Line line = LineNow(history::Kind::Practice);
  line.tried = tried;
  line.correct = correct;
  // The division drops the remainder: 7 of 9 gives 700 / 9 = 77. With nothing tried the result is
  // 0, which avoids dividing by zero.
  line.percent = tried < 1 ? 0 : static_cast<std::int16_t>(correct * 100) / tried;
  Write(line);
}

void Reset() { answer = AnswerState{}; }

}  // namespace lessons::practice_history

// Whole lessons through the headless runner: from the main menu to a topic
// in a mode, its first problem read off the screen, and a run with the
// pupil's keys whose screens and saved record the test looks at.
//
//   const FirstProblem p = FindFirstProblem(kAddingUnlike, 'C', [](const FirstProblem& p) { ... });
//   LessonRun run = RunLesson(kAddingUnlike, 'C', p.start, "2{enter}1{enter}{esc}");
//   EXPECT_TRUE(run.Said("That's the way!"));
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "records/student_record.h"
#include "run_headless.h"
#include "transcript.h"

namespace topics_test {

struct TopicPlace {
  char category;  // the category menu's letter
  char level;     // the level menu's digit
};
constexpr TopicPlace kAddingUnlike{'A', '2'}, kCarryingLike{'A', '3'}, kCarryingUnlike{'A', '4'},
    kSubtractingUnlike{'B', '2'}, kFromWhole{'B', '3'}, kFromMixed{'B', '4'}, kAddingMixed{'C', '1'},
    kSubtractingMixed{'C', '2'};

// Main menu 1, the pupil Ann Lee signs in, the category, the level, the mode ('A' to 'C').
std::string ToTopic(TopicPlace topic, char mode);

// The numbers of a topic's first problem on rows 5 (numerators), 6 (whole
// numbers) and 7 (denominators), as the screen shows them at the first wait.
struct FirstProblem {
  std::string start;
  std::vector<int> row5, row6, row7;
};
FirstProblem ReadFirstProblem(TopicPlace topic, char mode, const std::string& start);
// The first start time, from 10:00:00 on by seconds, whose first problem is accepted.
FirstProblem FindFirstProblem(TopicPlace topic, char mode, const std::function<bool(const FirstProblem&)>& accept);

struct LessonRun {
  test_support::HeadlessRun run;
  std::vector<test_support::TranscriptScreen> screens;
  records::StudentRecord record{};  // Ann's record as studat.dat holds it after the run
  std::string history;              // history.csv beside it after the run
  bool Shows(const std::string& text) const { return test_support::ShowsText(screens, text); }
  bool Said(const std::string& text) const;  // as SayWithName may show it to Ann
  std::string Text() const;                  // the last screens, for messages
  int Tried(TopicPlace topic) const;
  int Correct(TopicPlace topic) const;
};
// The topic in the mode at the start time, then the keys.
LessonRun RunLesson(TopicPlace topic, char mode, const std::string& start, const std::string& keys);

// The last screen that shows the text (the first screen when none does).
const test_support::TranscriptScreen& ScreenShowing(const std::vector<test_support::TranscriptScreen>& screens,
                                                    const std::string& text);

const test_support::TranscriptScreen& FirstScreenShowing(const std::vector<test_support::TranscriptScreen>& screens,
                                                         const std::string& text);

// The prompts between problems and the windows after a run.
constexpr const char* kNextExample = "SPACEBAR for next example, ESC to menu";
constexpr const char* kNextProblem = "SPACEBAR for next problem, ESC to menu";

// A number typed into an entry field.
std::string Entry(int value);

}  // namespace topics_test

/*
 * Drives whole lessons through the headless runner, each run set by a start time and a string of
 * keys. FindFirstProblem tries start times through ReadFirstProblem until a problem suits the
 * caller; RunLesson then takes that start time and the same opening keys, followed by the pupil's
 * answers. Every run has a TutorDirectory of its own, and RunLesson reads the saved files before
 * that directory goes out of scope.
 */
#include "lesson_runs.h"

#include <cstdio>
#include <cstring>

#include "lesson_desk.h"

namespace topics_test {

namespace {

// With LevelIndex this turns {'B', '3'} into [1][2] of the record's tables. Nothing checks the
// range, so the place must be a real one.
int CategoryIndex(TopicPlace topic) { return topic.category - 'A'; }
int LevelIndex(TopicPlace topic) { return topic.level - '1'; }

std::string StartAt(int seconds) {
  char text[32];
  // 75 seconds gives 10:01:15.
  std::snprintf(text, sizeof text, "2026-03-02 %02d:%02d:%02d", 10 + seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace

std::string ToTopic(TopicPlace topic, char mode) {
  // For {'A', '2'} and 'C' the keys end in "A2C". Starting from a std::string makes each + append
  // a character.
  return std::string("1Ann{enter}Lee{enter}") + topic.category + topic.level + mode;
}

FirstProblem ReadFirstProblem(TopicPlace topic, char mode, const std::string& start) {
  test_support::TutorDirectory dir;
  const test_support::HeadlessRun run =
      test_support::RunHeadless(dir.Path(), {"--start", start, "--keys", ToTopic(topic, mode)});
  FirstProblem problem;
  problem.start = start;
  const auto screens = test_support::Screens(run.transcript);
  // With no screen read the rows stay empty, which FindFirstProblem takes as its sign to stop.
  if (screens.empty()) return problem;
  problem.row5 = NumbersOnRow(screens.back(), 5);
  problem.row6 = NumbersOnRow(screens.back(), 6);
  problem.row7 = NumbersOnRow(screens.back(), 7);
  return problem;
}

FirstProblem FindFirstProblem(TopicPlace topic, char mode, const std::function<bool(const FirstProblem&)>& accept) {
  for (int seconds = 0; seconds < 600; ++seconds) {
    FirstProblem problem = ReadFirstProblem(topic, mode, StartAt(seconds));
    if (problem.row5.empty()) break;  // the lesson did not come up: no use trying further
    if (accept(problem)) return problem;
  }
  // An empty start tells the caller that nothing was accepted.
  return {};
}

LessonRun RunLesson(TopicPlace topic, char mode, const std::string& start, const std::string& keys) {
  test_support::TutorDirectory dir;
  LessonRun lesson;
  lesson.run = test_support::RunHeadless(dir.Path(), {"--start", start, "--keys", ToTopic(topic, mode) + keys});
  lesson.screens = test_support::Screens(lesson.run.transcript);
  const std::string bytes = dir.ReadFile("studat.dat");
  // A file shorter than one record leaves the record zeroed, so Tried and Correct then give 0.
  if (bytes.size() >= sizeof lesson.record) std::memcpy(&lesson.record, bytes.data(), sizeof lesson.record);
  lesson.history = dir.ReadFile("history.csv");
  return lesson;
}

bool LessonRun::Said(const std::string& text) const { return SaidIn(screens, text); }

std::string LessonRun::Text() const {
  std::string text;
  // The last four screens; the test keeps the unsigned subtraction from wrapping when there are
  // fewer.
  const std::size_t from = screens.size() > 4 ? screens.size() - 4 : 0;
  for (std::size_t i = from; i < screens.size(); ++i) text += test_support::ScreenText(screens[i]);
  return text + run.output;
}

int LessonRun::Tried(TopicPlace topic) const { return record.topicTried[CategoryIndex(topic)][LevelIndex(topic)]; }
int LessonRun::Correct(TopicPlace topic) const { return record.topicCorrect[CategoryIndex(topic)][LevelIndex(topic)]; }

const test_support::TranscriptScreen& ScreenShowing(const std::vector<test_support::TranscriptScreen>& screens,
                                                    const std::string& text) {
  // Static, so the reference stays good after the return. The other results point into the
  // caller's vector, which must outlive them.
  static const test_support::TranscriptScreen kNone;
  for (auto screen = screens.rbegin(); screen != screens.rend(); ++screen)
    if (test_support::FindText(*screen, text)) return *screen;
  return screens.empty() ? kNone : screens.front();
}

const test_support::TranscriptScreen& FirstScreenShowing(const std::vector<test_support::TranscriptScreen>& screens,
                                                         const std::string& text) {
  for (const auto& screen : screens)
    if (test_support::FindText(screen, text)) return screen;
  // Reached when no screen shows the text, so this ends in the same fallback as ScreenShowing.
  return ScreenShowing(screens, text);
}

std::string Entry(int value) { return std::to_string(value) + "{enter}"; }

}  // namespace topics_test

// A lesson screen in process: the tutor started on a fresh scripted machine,
// the lesson frame drawn as a run draws it, one topic routine run on it, and
// the screen read back at every wait for a key and at the end, in the form
// of the headless runner's transcript.
//
//   LessonDesk desk("3{enter}{space}");
//   desk.Run(lessons::addLikeFractions, [] {
//     return lessons::PresentProblem(lessons::addLikeFractions, topics::addingUnlikeFractions,
//                                    MakeProblem(0, 1, 2, 0, 1, 3), lessons::kExamplesWithHelp);
//   });
//   EXPECT_TRUE(desk.Said("Nice work!"));
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lessons/engine/lesson_modules.h"
#include "platform/machine_control.h"
#include "transcript.h"

namespace topics_test {

class LessonDesk {
 public:
  explicit LessonDesk(std::string keys);

  // The status as the runner gives it: 0 when the routine returned, 3 when
  // the keys ran out at a wait.
  int Run(lessons::LessonModule& module, const std::function<int()>& routine);

  int Right() const { return right_; }  // -1 when the routine did not return
  int Tried() const { return tried_; }
  const std::vector<test_support::TranscriptScreen>& Screens() const { return screens_; }
  const test_support::TranscriptScreen& Last() const { return screens_.back(); }
  // The virtual clock at each screen, in ticks since the machine came on.
  const std::vector<double>& Ticks() const { return ticks_; }
  bool Shows(const std::string& text) const { return test_support::ShowsText(screens_, text); }
  // A text as SayWithName shows it to the pupil Ann: as it stands, or with her name.
  bool Said(const std::string& text) const;
  std::string Text() const;                       // every screen, for messages
  int Pixel(int x, int y) const;                  // colour 0 to 3 on the last screen
  int Ink(int x1, int y1, int x2, int y2) const;  // pixels not 0 in the box, on the last screen

 private:
  std::string keys_;
  platform::ScreenImage lastScreen_;
  std::vector<test_support::TranscriptScreen> screens_;
  std::vector<double> ticks_;
  int right_ = -1;
  std::int16_t tried_ = 0;
};

// The problem w1 a1/d1 and w2 a2/d2; the whole numbers are 0 for plain fractions.
lessons::Problem MakeProblem(int w1, int a1, int d1, int w2, int a2, int d2);

// Whether a text stands on a text row centred on a (fractional) column, or
// starting at a column; with a style ('1' to '3') when one is given.
bool CentredAt(const test_support::TranscriptScreen& screen, const std::string& text, int row, float column,
               char style = 0);
bool StartsAt(const test_support::TranscriptScreen& screen, const std::string& text, int row, int column,
              char style = 0);

// The numbers on a text row, left to right.
std::vector<int> NumbersOnRow(const test_support::TranscriptScreen& screen, int row);

// Pixels of colour 2 in the box of a stroke from (x1, y1) to (x2, y2), three pixels thick.
int StrokePixels(const LessonDesk& desk, int x1, int y1, int x2, int y2);

// How SayWithName may show a text to Ann.
bool SaidIn(const std::vector<test_support::TranscriptScreen>& screens, const std::string& text);

}  // namespace topics_test

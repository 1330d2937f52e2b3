// The shape of every topic, the lesson module that runs two of them, and the
// run of a module: up to ten problems, each posed, then worked or practised.
#pragma once

#include <cstdint>

#include "lessons/engine/lesson_selection.h"
#include "lessons/engine/problem.h"

namespace lessons {

struct LessonModule;

// WorkExample (Demonstration, Examples with Help) or PracticeProblem: one
// posed problem handled in a mode. Returns the entries it counts as right.
using ProblemRoutine = int (*)(LessonModule& module, const Problem& problem, LessonMode mode);

struct Topic {
  // What PoseProblem asks of the topic: a random problem, drawn as the topic
  // draws it, and that problem put on the screen as posed in the mode.
  Problem (*randomProblem)(LessonMode mode);
  void (*showProblem)(const Problem& problem, LessonMode mode);
  // {WorkExample, PracticeProblem}, indexed by mode > Examples with Help.
  ProblemRoutine routines[2];
};

// Two topics of a category, and the run state that its RunProblemSet keeps
// for them: the mode, the problems finished and the run's tried count.
struct LessonModule {
  LessonMode lessonMode;
  std::int16_t problemIndex;
  std::int16_t* triedCounter;
  std::int16_t firstLevel;
  const Topic* topicRoutines[2];  // indexed by level minus firstLevel
};

int RunProblemSet(LessonModule& module, LessonMode mode, std::int16_t& tried);
// The heading, a random problem of the topic, and the problem presented.
int PoseProblem(LessonModule& module, const Topic& topic, LessonMode mode);
// A given problem as the lesson poses a drawn one after the heading: shown,
// a pause, then worked (Demonstration, Examples with Help) or practised.
int PresentProblem(LessonModule& module, const Topic& topic, const Problem& problem, LessonMode mode);

// Adds entries to the run's tried count (no-op outside a run).
void CountTried(LessonModule& module, int entries);

// The routines of a topic that runs steps shared with another topic over a
// script of its own: show(script, problem, mode), work(module, script,
// problem, mode) and practice(module, script, problem).
template <const auto& script, auto show, auto work, auto practice>
struct ScriptedTopic {
  static void ShowProblem(const Problem& problem, LessonMode mode) { show(script, problem, mode); }
  static int WorkExample(LessonModule& module, const Problem& problem, LessonMode mode) {
    return work(module, script, problem, mode);
  }
  static int PracticeProblem(LessonModule& module, const Problem& problem, LessonMode) {
    return practice(module, script, problem);
  }
  // The topic's entry in the topic table, with its random problem.
  static constexpr Topic Entry(Problem (*randomProblem)(LessonMode mode)) {
    return {randomProblem, ShowProblem, {WorkExample, PracticeProblem}};
  }
};

}  // namespace lessons

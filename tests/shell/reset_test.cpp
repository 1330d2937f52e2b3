// ResetProgramState after a session leaves every subsystem as a fresh start
// has it: nothing of one run reaches the next (a test, a restarted program).
#include <gtest/gtest.h>

#include <filesystem>

#include "base/random.h"
#include "graphics/graphics.h"
#include "input/input.h"
#include "instructions/instructions.h"
#include "lessons/engine/lesson_modules.h"
#include "lessons/engine/lesson_selection.h"
#include "printing/printing.h"
#include "records/student_record.h"
#include "run_headless.h"
#include "shell/shell.h"
#include "test_machine.h"
#include "worksheets/worksheets.h"

namespace shell_test {
namespace {

struct Snapshot {
  base::RandomState random;
  gfx::GraphicsState graphics;
  input::InputState input;
  lessons::LessonsState lessons;
  worksheets::WorksheetsState worksheets;
  instructions::InstructionsState instructions;
  records::RecordsState records;

  static Snapshot Now() {
    return {base::state,       gfx::state,          input::state,  lessons::state,
            worksheets::state, instructions::state, records::state};
  }
};

bool ModulesIdle() {
  for (const lessons::LessonModule* module :
       {&lessons::addLikeFractions, &lessons::carryFractions, &lessons::subtractLikeFractions,
        &lessons::fromWholeFractions, &lessons::mixedNumerals})
    if (module->problemIndex != 0 || module->triedCounter != nullptr || module->lessonMode != lessons::kDemonstration)
      return false;
  return true;
}

// Sessions that leave something behind in every subsystem: a lesson with the
// sound and tune on, the instructions paged, a report and worksheets printed
// on a printer that does not answer, each cut off where the keys run out.
const char* const kSessions[] = {
    "{f5}1Ann{enter}Lee{enter}A1B5{enter}",
    "1Ann{enter}Lee{enter}B3B 1{enter}",
    "2   ",
    "3john{enter}smith{enter}{enter}",
    "4A1{enter}",
    "1Ann{enter}Lee{enter}A1C",
};

TEST(ResetProgramState, AfterAnySessionEverySubsystemIsAsAFreshStartHasIt) {
  for (const char* keys : kSessions) {
    SCOPED_TRACE(keys);
    test_support::TestMachine machine(keys);
    std::filesystem::copy(test_support::BuildPakPath(), machine.Pak(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    shell::ResetProgramState();
    const Snapshot fresh = Snapshot::Now();
    EXPECT_EQ(machine.Run(shell::TutorMain), 3) << "the keys ran out in the middle of the session";
    EXPECT_FALSE(fresh.graphics == gfx::state || fresh.input == input::state) << "the session changed nothing";
    shell::ResetProgramState();
    const Snapshot reset = Snapshot::Now();
    EXPECT_TRUE(reset.random == fresh.random);
    EXPECT_TRUE(reset.graphics == fresh.graphics);
    EXPECT_TRUE(reset.input == fresh.input);
    EXPECT_TRUE(reset.lessons == fresh.lessons);
    EXPECT_TRUE(reset.worksheets == fresh.worksheets);
    EXPECT_TRUE(reset.instructions == fresh.instructions);
    EXPECT_TRUE(reset.records == fresh.records);
    EXPECT_TRUE(printing::state == printing::PrintingState{});
    EXPECT_TRUE(ModulesIdle());
  }
}

}  // namespace
}  // namespace shell_test

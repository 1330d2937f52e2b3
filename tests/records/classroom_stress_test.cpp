// A classroom on one shared folder: rounds of eight headless tutors started
// together, each signing in a pupil and finishing Practice and Examples with
// Help runs, some of them killed at random moments and some while they hold
// the lock in the middle of a save. After every round every run that
// finished is in "studat.dat", the file is whole records, nothing saved in
// an earlier round has changed, and what a dead save left behind is gone
// once a later save ran. Several folders run their rounds side by side.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "child_program.h"
#include "formats/student_records.h"
#include "lock_holder.h"
#include "run_headless.h"
#include "student_file_fixture.h"

namespace records_test {
namespace {

using Clock = std::chrono::steady_clock;
using records::StudentRecord;
using records::TopicMask;

#ifndef CLASSROOM_STRESS_ROUNDS
#define CLASSROOM_STRESS_ROUNDS 200
#endif
constexpr int kRounds = CLASSROOM_STRESS_ROUNDS;
constexpr int kFolders = 4;
constexpr int kTutorsPerRound = 8;
constexpr int kCandidateStarts = 24;

// One Practice problem answered wrong and given up (no walkthrough), then
// the verdict; one Examples problem answered, then its verdict. A start
// whose problems take other keys is left out of the pool below.
#define PRACTICE_ONE "0{enter}0{enter}n{esc}{space}"
#define EXAMPLE_ONE "0{enter}{esc}{space}"
constexpr int kAddingLike = 0, kSubtractingLike = 4;  // topic indexes

struct Shape {
  const char* keys;  // after sign-in, to the end of the tutor
  TopicMask topics;
};
const Shape kShapes[] = {
    {"A1C" PRACTICE_ONE "B" EXAMPLE_ONE "DB1C" PRACTICE_ONE "DD5y",
     records::TopicBit(kAddingLike) | records::TopicBit(kSubtractingLike)},
    {"A1C" PRACTICE_ONE "B" EXAMPLE_ONE "DD5y", records::TopicBit(kAddingLike)},
    {"B1C" PRACTICE_ONE "B" EXAMPLE_ONE "DD5y", records::TopicBit(kSubtractingLike)},
};
enum ShapeIndex { kBoth, kAddingOnly, kSubtractingOnly };

// A start time and shape, with the record a tutor alone makes from them.
struct Scenario {
  int shape;
  std::string start;
  StudentRecord outcome;
};

std::string StartAt(int second) {
  char text[32];
  std::snprintf(text, sizeof text, "2026-03-02 10:%02d:%02d", second / 60, second % 60);
  return text;
}

std::vector<std::string> TutorArguments(const std::filesystem::path& dir, const std::string& start,
                                        const std::string& first, const std::string& last, int shape) {
  return {test_support::HeadlessRunnerPath().string(),
          "--dir",
          dir.string(),
          "--start",
          start,
          "--keys",
          "1" + first + "{enter}" + last + "{enter}" + kShapes[shape].keys};
}

bool TopicsRun(const StudentRecord& record, TopicMask topics) {
  for (int index = 0; index < records::kTopicCount; ++index) {
    if ((topics & records::TopicBit(index)) && record.topicTried[index / 4][index % 4] <= 0) return false;
  }
  return true;
}

// Each shape at each candidate start, alone in a folder of its own.
std::vector<Scenario> ScenarioPool() {
  struct Reference {
    Scenario scenario;
    std::unique_ptr<test_support::TutorDirectory> dir;
    std::unique_ptr<test_support::ChildProgram> tutor;
  };
  std::vector<Reference> references;
  for (int shape = 0; shape < 3; ++shape) {
    for (int second = 0; second < kCandidateStarts; ++second) {
      Reference reference{{shape, StartAt(second), {}}, std::make_unique<test_support::TutorDirectory>(), nullptr};
      reference.tutor = std::make_unique<test_support::ChildProgram>(
          TutorArguments(reference.dir->Path(), reference.scenario.start, "Ref", "Pupil", shape));
      references.push_back(std::move(reference));
    }
  }
  std::vector<Scenario> pool;
  for (Reference& reference : references) {
    const std::string bytes = reference.dir->ReadFile("studat.dat");
    if (reference.tutor->Wait() != 0 || bytes.size() != sizeof(StudentRecord)) continue;
    std::memcpy(&reference.scenario.outcome, bytes.data(), sizeof(StudentRecord));
    if (TopicsRun(reference.scenario.outcome, kShapes[reference.scenario.shape].topics))
      pool.push_back(reference.scenario);
  }
  return pool;
}

struct Tutor {
  std::string first, last;
  const Scenario* scenario = nullptr;
  bool victim = false;
  bool killWhileHolding = false;  // else at the moment itself, whatever it does
  Clock::duration startAfter{}, killAfter{};
  std::unique_ptr<test_support::ChildProgram> program;
  int status = -2;
  bool killedHolding = false;
};

struct Tally {
  std::atomic<int> rounds{0}, tutors{0}, killed{0}, killedHolding{0}, leftovers{0}, sharedPupils{0}, lost{0};
};

// One folder and the rounds run in it.
class Classroom {
 public:
  Classroom(int number, const std::vector<Scenario>& pool, Tally& tally)
      : number_(number), pool_(pool), tally_(tally), random_(static_cast<unsigned>(7919 * number + 17)) {}

  void RunRounds(int rounds) {
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
      std::vector<Tutor> tutors = PlanRound(round);
      Run(tutors);
      Check(tutors, round);
      ++tally_.rounds;
    }
    FinalSave();
  }

 private:
  std::string LastName(int round) const {
    return std::string("Class") + static_cast<char>('a' + number_) + static_cast<char>('a' + round / 26 % 26) +
           static_cast<char>('a' + round % 26) + static_cast<char>('a' + round / 676);
  }

  const Scenario& Pick(int shape) {
    std::vector<const Scenario*> fits;
    for (const Scenario& scenario : pool_)
      if (scenario.shape == shape) fits.push_back(&scenario);
    return *fits[random_() % fits.size()];
  }

  // Eight pupils; in every other round the last two tutors are one pupil on
  // two computers, one on each like-fraction topic.
  std::vector<Tutor> PlanRound(int round) {
    static const char* const kFirstNames[kTutorsPerRound] = {"Ann", "Bob", "Cyd", "Dee", "Eve", "Fay", "Gus", "Hal"};
    const bool shared = round % 2 == 1;
    std::vector<Tutor> tutors(kTutorsPerRound);
    for (int i = 0; i < kTutorsPerRound; ++i) {
      Tutor& tutor = tutors[i];
      tutor.first = kFirstNames[shared && i == 7 ? 6 : i];
      tutor.last = LastName(round);
      tutor.scenario = &Pick(shared && i >= 6 ? (i == 6 ? kAddingOnly : kSubtractingOnly) : kBoth);
      tutor.startAfter = std::chrono::microseconds(random_() % 15000);
      tutor.victim = random_() % 4 == 0;
      tutor.killWhileHolding = random_() % 3 != 0;
      tutor.killAfter = tutor.startAfter + std::chrono::microseconds(random_() % 60000);
    }
    if (shared) ++tally_.sharedPupils;
    return tutors;
  }

  void Run(std::vector<Tutor>& tutors) {
    const auto begin = Clock::now();
    const std::filesystem::path lockFile = dir_.Path() / records::kLockFileName;
    for (std::size_t ended = 0; ended < tutors.size();) {
      const auto now = Clock::now();
      const pid_t holder = test_support::LockHolderOf(lockFile);
      ended = 0;
      for (Tutor& tutor : tutors) {
        if (!tutor.program) {
          if (now - begin >= tutor.startAfter)
            tutor.program = std::make_unique<test_support::ChildProgram>(
                TutorArguments(dir_.Path(), tutor.scenario->start, tutor.first, tutor.last, tutor.scenario->shape));
          continue;
        }
        if (tutor.program->Ended(&tutor.status)) {
          ++ended;
          continue;
        }
        const bool holding = holder == tutor.program->Pid();
        if (tutor.victim && now - begin >= tutor.killAfter && (holding || !tutor.killWhileHolding)) {
          tutor.program->Kill();
          tutor.killedHolding = holding;
        }
      }
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }

  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("STMP", 0) == 0) names.push_back(name);
    }
    return names;
  }

  // The pupil's record as the tutors that ran it must have left it: every
  // topic of a tutor that finished as it made it, every topic of a tutor
  // that was killed either as it made it or not there.
  void CheckPupil(const StudentRecord* stored, const std::vector<const Tutor*>& tutors, const std::string& who) {
    bool anyFinished = false;
    for (const Tutor* tutor : tutors) anyFinished = anyFinished || !tutor->program->Killed();
    if (!stored) {
      if (anyFinished) {
        ADD_FAILURE() << who << " finished but is not in the file";
        ++tally_.lost;
      }
      return;
    }
    for (const Tutor* tutor : tutors) {
      const StudentRecord& made = tutor->scenario->outcome;
      for (int index = 0; index < records::kTopicCount; ++index) {
        if (!(kShapes[tutor->scenario->shape].topics & records::TopicBit(index))) continue;
        const int c = index / 4, l = index % 4;
        const bool asMade = stored->topicTried[c][l] == made.topicTried[c][l] &&
                            stored->topicCorrect[c][l] == made.topicCorrect[c][l] &&
                            std::memcmp(&stored->topicDate[c][l], &made.topicDate[c][l], 4) == 0;
        const bool untouched = stored->topicTried[c][l] == 0 && stored->topicCorrect[c][l] == 0;
        if (asMade || (tutor->program->Killed() && untouched)) continue;
        ADD_FAILURE() << who << ", topic " << index << ": " << stored->topicTried[c][l] << " tried, "
                      << stored->topicCorrect[c][l] << " right, made " << made.topicTried[c][l] << ", "
                      << made.topicCorrect[c][l] << (tutor->program->Killed() ? " (killed)" : "");
        ++tally_.lost;
      }
    }
  }

  void Check(const std::vector<Tutor>& tutors, int round) {
    const std::string bytes = dir_.ReadFile("studat.dat");
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::string where = "folder " + std::to_string(number_) + ", round " + std::to_string(round);
    ASSERT_EQ(bytes.size() % sizeof(StudentRecord), 0u) << where << ": not whole records";
    std::map<std::string, const StudentRecord*> found;
    std::vector<StudentRecord> all(bytes.size() / sizeof(StudentRecord));
    for (std::size_t i = 0; i < all.size(); ++i) {
      all[i] = records::RecordAt(data, i);
      EXPECT_EQ(records::RecordProblem(all[i]), nullptr) << where << ", record " << i;
      const std::string key = std::string(all[i].firstName, strnlen(all[i].firstName, 16)) + " " +
                              std::string(all[i].lastName, strnlen(all[i].lastName, 16));
      EXPECT_TRUE(found.emplace(key, &all[i]).second) << where << ": " << key << " twice";
    }
    for (const auto& [key, bytesThen] : earlier_) {
      const auto now = found.find(key);
      if (now == found.end() || std::memcmp(now->second, bytesThen.data(), sizeof(StudentRecord)) != 0) {
        ADD_FAILURE() << where << ": " << key << ", saved earlier, has changed or gone";
        ++tally_.lost;
      }
    }
    std::map<std::string, std::vector<const Tutor*>> byPupil;
    for (const Tutor& tutor : tutors) {
      byPupil[tutor.first + " " + tutor.last].push_back(&tutor);
      if (!tutor.program->Killed()) {
        EXPECT_EQ(tutor.status, 0) << where << ": " << tutor.first << " did not finish";
      }
      tally_.killed += tutor.program->Killed();
      tally_.killedHolding += tutor.killedHolding;
      ++tally_.tutors;
    }
    for (const auto& [key, pupilTutors] : byPupil) {
      const auto stored = found.find(key);
      CheckPupil(stored == found.end() ? nullptr : stored->second, pupilTutors, where + ", " + key);
      if (stored != found.end())
        earlier_[key] = std::string(reinterpret_cast<const char*>(stored->second), sizeof(StudentRecord));
    }
    // Every tutor makes the same temporary names, so a dead save's file is
    // marked when first seen: a marked one still there outlived a later save.
    for (const std::string& name : Leftovers()) {
      const std::string content = dir_.ReadFile(name);
      if (content.size() >= sizeof kLeftoverMark - 1 &&
          content.compare(content.size() - (sizeof kLeftoverMark - 1), std::string::npos, kLeftoverMark) == 0) {
        ADD_FAILURE() << where << ": " << name << " outlived a later round's saves";
        continue;
      }
      std::ofstream(dir_.Path() / name, std::ios::app) << kLeftoverMark;
      ++tally_.leftovers;
    }
  }

  static constexpr char kLeftoverMark[] = "seen after its round";

  // One more tutor alone: after its saves nothing a dead save left remains.
  void FinalSave() {
    if (::testing::Test::HasFailure()) return;
    const Scenario& scenario = Pick(kAddingOnly);
    test_support::ChildProgram tutor(TutorArguments(dir_.Path(), scenario.start, "Last", "Alone", kAddingOnly));
    EXPECT_EQ(tutor.Wait(), 0);
    EXPECT_TRUE(Leftovers().empty()) << "folder " << number_;
  }

  int number_;
  const std::vector<Scenario>& pool_;
  Tally& tally_;
  std::minstd_rand random_;
  test_support::TutorDirectory dir_;
  std::map<std::string, std::string> earlier_;  // pupil -> record bytes after its round
};

// The pool is made once for the tests of this file.
const std::vector<Scenario>& Pool() {
  static const std::vector<Scenario> pool = ScenarioPool();
  return pool;
}

void ExpectEveryShapeInThePool() {
  for (int shape = 0; shape < 3; ++shape) {
    const bool any = std::any_of(Pool().begin(), Pool().end(), [&](const Scenario& s) { return s.shape == shape; });
    ASSERT_TRUE(any) << "no start of the first " << kCandidateStarts << " seconds fits the keys of shape " << shape;
  }
}

const Scenario& FirstOfShape(int shape) {
  return *std::find_if(Pool().begin(), Pool().end(), [&](const Scenario& s) { return s.shape == shape; });
}

TEST(ClassroomStress, TheSamePupilInTwoTutorsAtOnceKeepsBothTopics) {
  ASSERT_NO_FATAL_FAILURE(ExpectEveryShapeInThePool());
  const Scenario& adding = FirstOfShape(kAddingOnly);
  const Scenario& subtracting = FirstOfShape(kSubtractingOnly);
  test_support::TutorDirectory dir;
  const char* const kPupils[] = {"Ann", "Bob", "Cyd", "Dee", "Eve", "Fay", "Gus", "Hal", "Ida", "Jon"};
  for (const char* first : kPupils) {
    test_support::ChildProgram one(TutorArguments(dir.Path(), adding.start, first, "Twice", kAddingOnly));
    test_support::ChildProgram two(TutorArguments(dir.Path(), subtracting.start, first, "Twice", kSubtractingOnly));
    ASSERT_EQ(one.Wait(), 0);
    ASSERT_EQ(two.Wait(), 0);
  }
  const std::string bytes = dir.ReadFile("studat.dat");
  ASSERT_EQ(bytes.size(), std::size(kPupils) * sizeof(StudentRecord)) << "one record a pupil";
  for (std::size_t i = 0; i < std::size(kPupils); ++i) {
    const StudentRecord stored = records::RecordAt(reinterpret_cast<const std::uint8_t*>(bytes.data()), i);
    EXPECT_EQ(stored.topicTried[0][0], adding.outcome.topicTried[0][0])
        << stored.firstName << ": Adding Like Fractions";
    EXPECT_EQ(stored.topicTried[1][0], subtracting.outcome.topicTried[1][0])
        << stored.firstName << ": Subtracting Like Fractions";
  }
}

TEST(ClassroomStress, EveryFinishedRunIsKeptWhileTutorsSaveTogetherAndSomeDie) {
  ASSERT_NO_FATAL_FAILURE(ExpectEveryShapeInThePool());
  const std::vector<Scenario>& pool = Pool();
  Tally tally;
  std::vector<std::thread> folders;
  std::vector<std::unique_ptr<Classroom>> classrooms;
  for (int number = 0; number < kFolders; ++number) {
    classrooms.push_back(std::make_unique<Classroom>(number, pool, tally));
    const int rounds = kRounds / kFolders + (number < kRounds % kFolders ? 1 : 0);
    folders.emplace_back([&classroom = *classrooms.back(), rounds] { classroom.RunRounds(rounds); });
  }
  for (std::thread& folder : folders) folder.join();

  std::printf(
      "classroom stress: %d rounds of %d tutors in %d folders, %d tutors, %d killed (%d holding the lock), "
      "%d temporary files left by dead saves, %d rounds with one pupil on two computers, %d runs lost\n",
      tally.rounds.load(), kTutorsPerRound, kFolders, tally.tutors.load(), tally.killed.load(),
      tally.killedHolding.load(), tally.leftovers.load(), tally.sharedPupils.load(), tally.lost.load());
  ::testing::Test::RecordProperty("rounds", tally.rounds.load());
  ::testing::Test::RecordProperty("lost", tally.lost.load());
  EXPECT_EQ(tally.rounds.load(), kRounds);
  EXPECT_EQ(tally.lost.load(), 0);
  EXPECT_GT(tally.killedHolding.load(), 0) << "no tutor was ever killed in the middle of a save";
}

}  // namespace
}  // namespace records_test

// The class server under load: thirty pupils saving at once while a desktop
// tutor saves into the same folder lose nothing; killed in the middle of it
// the server leaves a whole file and loses only saves it had not answered.
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "child_program.h"
#include "run_headless.h"
#include "server_fixture.h"

namespace server_test {
namespace {

constexpr int kPupils = 30;
constexpr int kSavesEach = 20;

// Pupil p's save k practises topic k mod 10 with k + 1 tried and k / 2 right.
records::StudentRecord SaveNumber(int pupil, int k) {
  char last[16] = "Load";
  last[4] = static_cast<char>('a' + pupil / 26);
  last[5] = static_cast<char>('a' + pupil % 26);
  records::StudentRecord record = Pupil("Pupil", last);
  Practise(record, k % records::kTopicCount, static_cast<std::int16_t>(k + 1), static_cast<std::int16_t>(k / 2));
  return record;
}

struct PupilLog {
  int answered = -1;    // the last save answered 204
  int unanswered = -1;  // a save sent and never answered
};

// Each pupil saves in turn, as a page does, until its saves are done or the
// server stops answering.
std::vector<PupilLog> SaveTogether(const RunningServer& server, std::atomic<int>& answeredInAll) {
  std::vector<PupilLog> logs(kPupils);
  std::vector<std::thread> pupils;
  for (int p = 0; p < kPupils; ++p) {
    pupils.emplace_back([&, p] {
      httplib::Client client = server.Client();
      for (int k = 0; k < kSavesEach; ++k) {
        const int status = Save(client, SaveNumber(p, k), std::to_string(k % records::kTopicCount));
        if (status != 204) {
          logs[p].unanswered = k;
          return;
        }
        logs[p].answered = k;
        ++answeredInAll;
      }
    });
  }
  for (std::thread& pupil : pupils) pupil.join();
  return logs;
}

std::map<std::string, records::StudentRecord> ByName(const std::vector<records::StudentRecord>& stored) {
  std::map<std::string, records::StudentRecord> byName;
  for (const records::StudentRecord& record : stored) {
    EXPECT_EQ(records::RecordProblem(record), nullptr);
    EXPECT_TRUE(byName.emplace(records::PupilKey(record), record).second) << "a pupil stored twice";
  }
  return byName;
}

// Topic t holds the last answered save of t, or a later one sent and not answered.
void ExpectSavesKept(const std::map<std::string, records::StudentRecord>& stored, const std::vector<PupilLog>& logs) {
  for (int p = 0; p < kPupils; ++p) {
    const auto found = stored.find(records::PupilKey(SaveNumber(p, 0)));
    if (logs[p].answered < 0 && found == stored.end()) continue;
    ASSERT_NE(found, stored.end()) << "pupil " << p << " had a save answered";
    for (int t = 0; t < records::kTopicCount; ++t) {
      int kept = -1;
      for (int k = t; k <= logs[p].answered; k += records::kTopicCount) kept = k;
      const int tried = found->second.topicTried[t / 4][t % 4];
      const bool unansweredHere = logs[p].unanswered >= 0 && logs[p].unanswered % records::kTopicCount == t;
      if (unansweredHere && tried == logs[p].unanswered + 1) continue;
      EXPECT_EQ(tried, kept + 1) << "pupil " << p << ", topic " << t;
    }
  }
}

class ClassServerLoadTest : public ::testing::Test {
 protected:
  test_support::TutorDirectory folder_;
};

TEST_F(ClassServerLoadTest, ThirtyPupilsSavingTogetherWhileATutorSavesLoseNothing) {
  const std::vector<std::string> tutorKeys = {"--start", "2026-03-02 10:00:00", "--keys",
                                              "1Desk{enter}Tutor{enter}A1C0{enter}0{enter}n{esc}{space}B0{enter}{esc}{"
                                              "space}DB1C0{enter}0{enter}n{esc}{space}DD5y"};
  test_support::TutorDirectory alone;
  test_support::RunHeadless(alone.Path(), tutorKeys);
  const std::string tutorAlone = alone.ReadFile("studat.dat");
  ASSERT_EQ(tutorAlone.size(), sizeof(records::StudentRecord));

  RunningServer server(folder_.Path());
  ASSERT_TRUE(server.Started()) << server.Log();
  std::atomic<int> answered{0};
  std::thread desk([&] {
    while (answered < 100) std::this_thread::yield();
    std::vector<std::string> argv = {test_support::HeadlessRunnerPath().string(), "--dir", folder_.Path().string()};
    argv.insert(argv.end(), tutorKeys.begin(), tutorKeys.end());
    EXPECT_EQ(test_support::ChildProgram(argv).Wait(), 0);
  });
  const std::vector<PupilLog> logs = SaveTogether(server, answered);
  desk.join();
  for (int p = 0; p < kPupils; ++p) EXPECT_EQ(logs[p].answered, kSavesEach - 1) << "pupil " << p;

  const auto stored = ByName(StoredRecords(folder_.Path()));
  EXPECT_EQ(stored.size(), kPupils + 1u);
  ExpectSavesKept(stored, logs);
  const auto desktop = stored.find(records::PupilKey(Pupil("Desk", "Tutor")));
  ASSERT_NE(desktop, stored.end());
  EXPECT_EQ(Body(desktop->second), tutorAlone) << "the desktop tutor's runs, as it makes them alone";
}

TEST_F(ClassServerLoadTest, KilledInTheMiddleItLeavesAWholeFileAndLosesOnlyUnansweredSaves) {
  auto server = std::make_unique<RunningServer>(folder_.Path());
  ASSERT_TRUE(server->Started()) << server->Log();
  std::atomic<int> answered{0};
  std::thread killer([&] {
    while (answered < kPupils * kSavesEach / 3) std::this_thread::yield();
    server->Program().Kill();
  });
  const std::vector<PupilLog> logs = SaveTogether(*server, answered);
  killer.join();
  EXPECT_LT(answered.load(), kPupils * kSavesEach) << "killed before the load was over";

  const std::string bytes = test_support::ReadHostFile(folder_.Path() / "studat.dat");
  ASSERT_EQ(bytes.size() % sizeof(records::StudentRecord), 0u) << "whole records";
  ExpectSavesKept(ByName(StoredRecords(folder_.Path())), logs);

  // Started again on the folder, the next save cleans what the dead one left.
  server = std::make_unique<RunningServer>(folder_.Path());
  ASSERT_TRUE(server->Started()) << server->Log();
  httplib::Client client = server->Client();
  EXPECT_EQ(Save(client, SaveNumber(0, 0), "0"), 204);
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
    EXPECT_NE(entry.path().filename().string().rfind("STMP", 0), 0u) << entry.path();
}

}  // namespace
}  // namespace server_test

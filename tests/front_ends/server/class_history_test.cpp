// The class's history through the real server: what a pupil's page posts
// is checked and kept once, the teacher's CSV and dashboard read it, and a
// damaged or huge history is read past, never rewritten by a reader.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "formats/student_records.h"
#include "history/analysis.h"
#include "history/history_line.h"
#include "history/svg_plot.h"
#include "history_lines.h"
#include "run_headless.h"
#include "server_fixture.h"

namespace server_test {
namespace {

constexpr char kPassphrase[] = "chalk and slate";

class ClassHistoryTest : public ::testing::Test {
 protected:
  ServerSettings Teacher(std::vector<std::string> arguments = {}) {
    ServerSettings settings;
    settings.passphrase = kPassphrase;
    settings.arguments = std::move(arguments);
    return settings;
  }
  int Post(httplib::Client& client, const std::string& path, const std::string& body) {
    const auto answer = client.Post(path.c_str(), body, "text/csv");
    return answer ? answer->status : -1;
  }
  std::string Get(const RunningServer& server, const std::string& path) {
    httplib::Client client = server.Client();
    client.set_basic_auth("teacher", kPassphrase);
    const auto answer = client.Get(path.c_str());
    return answer && answer->status == 200 ? answer->body : "";
  }
  std::string HistoryFile() const { return folder_.ReadFile("history.csv"); }

  test_support::TutorDirectory folder_;
  const std::time_t now_ = std::time(nullptr);
};

TEST_F(ClassHistoryTest, APostedHistorySentTwiceIsKeptOnce) {
  RunningServer server(folder_.Path(), Teacher());
  ASSERT_TRUE(server.Started()) << server.Log();
  httplib::Client client = server.Client();
  const std::string lines = Answer(now_ - 60, "Lee", "Ann", 0, "1/8+1/8", "2/16", "denominators-added") +
                            Answer(now_ - 50, "Lee", "Ann", 0, "3/8+1/8", "1/2", "") +
                            Practice(now_ - 40, "Lee", "Ann", 0, 6, 3);
  ASSERT_EQ(Post(client, "/api/pupils/Lee/Ann/history", lines), 204);
  ASSERT_EQ(Post(client, "/api/pupils/Lee/Ann/history", lines), 204);
  EXPECT_EQ(HistoryFile(), std::string(history::kHeader) + "\n" + lines);
  // A body over the 4 KiB of a record, within the history's 64 KiB.
  std::string many;
  for (int i = 0; many.size() < 20000; ++i)
    many += Answer(now_ - 30 + i % 20, "Lee", "Ann", 1, "1/3+1/3", "2/6", "other");
  EXPECT_EQ(Post(client, "/api/pupils/Lee/Ann/history", many), 204);
  EXPECT_EQ(Count(HistoryFile(), "\n"), 1u + 3u + 20u) << "each distinct line once";
}

TEST_F(ClassHistoryTest, ALineThatDoesNotFitItsPupilIsRefusedAndNothingKept) {
  RunningServer server(folder_.Path(), Teacher());
  ASSERT_TRUE(server.Started()) << server.Log();
  httplib::Client client = server.Client();
  const std::string good = Practice(now_, "Lee", "Ann", 0, 6, 6);
  const struct {
    const char* what;
    std::string path, body;
    int status;
  } cases[] = {
      {"another pupil's line", "/api/pupils/Lee/Ann/history", good + Practice(now_, "Lee", "Bob", 0, 6, 6), 400},
      {"a line of the wrong width", "/api/pupils/Lee/Ann/history", good + "2027-01-01T00:00:00+00:00,Lee,Ann,0\n", 400},
      {"no topic of the tutor's", "/api/pupils/Lee/Ann/history",
       Practice(now_, "Lee", "Ann", records::kTopicCount, 6, 6), 400},
      {"an unknown mistake", "/api/pupils/Lee/Ann/history", Answer(now_, "Lee", "Ann", 0, "1/2+1/2", "2/4", "guess"),
       400},
      {"a right answer with a mistake", "/api/pupils/Lee/Ann/history",
       At(now_) + ",Lee,Ann,0,answer,1/2+1/2,1,1,other,,,\n", 400},
      {"a name that is not letters", "/api/pupils/Lee1/Ann/history", good, 400},
      {"over 64 KiB", "/api/pupils/Lee/Ann/history", std::string(70000, 'x'), 413},
  };
  for (const auto& c : cases) EXPECT_EQ(Post(client, c.path, c.body), c.status) << c.what;
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "history.csv"));
  // A record's route keeps its own limit.
  const auto record = client.Put("/api/pupils/Lee/Ann", std::string(10000, 'x'), "application/octet-stream");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->status, 413);
}

TEST_F(ClassHistoryTest, TheDashboardNamesAPupilWhoFailedTwiceAndThePupilsPageHasEachPractice) {
  RunningServer server(folder_.Path(), Teacher());
  ASSERT_TRUE(server.Started()) << server.Log();
  httplib::Client client = server.Client();
  records::StudentRecord ann = Pupil("Ann", "Lee"), bob = Pupil("Bob", "Ray");
  Practise(ann, 0, 10, 6);
  ASSERT_EQ(Save(client, ann, "0"), 204);
  ASSERT_EQ(Save(client, bob, ""), 204);
  ASSERT_EQ(Post(client, "/api/pupils/Lee/Ann/history",
                 Practice(now_ - 7200, "Lee", "Ann", 0, 10, 5) + Practice(now_ - 3600, "Lee", "Ann", 0, 10, 6)),
            204);
  const std::string page = Get(server, "/class");
  ASSERT_FALSE(page.empty()) << server.Log();
  const std::size_t help = page.find("<h2 id=\"help\">");
  ASSERT_NE(help, std::string::npos);
  const std::string helpList = page.substr(help, page.find("</section>", help) - help);
  EXPECT_NE(helpList.find(std::string("Lee, Ann</a>: under 80 twice running in ") + records::TopicName(0)),
            std::string::npos)
      << helpList;
  EXPECT_NE(helpList.find("Ray, Bob</a>: not started"), std::string::npos) << helpList;
  EXPECT_NE(page.find("better than the Practice before"), std::string::npos) << "60 after 50: an arrow up";
  EXPECT_NE(page.find("<a href=\"/pupils/Lee/Ann\">Lee, Ann</a></th>"), std::string::npos) << "the grid's row";
  EXPECT_EQ(page.find("<script>"), page.rfind("<script>")) << "no script but the grid's";

  // A tutor on the class's share appends beside the server: its line is read too.
  std::ofstream(folder_.Path() / "history.csv", std::ios::app) << Practice(now_ - 60, "Lee", "Ann", 0, 10, 10);
  const std::string pupil = Get(server, "/pupils/Lee/Ann?range=all");
  const std::regex point(R"(: \d+%</title></path>)");
  EXPECT_EQ(std::distance(std::sregex_iterator(pupil.begin(), pupil.end(), point), std::sregex_iterator()), 3) << pupil;
  EXPECT_NE(pupil.find("<svg"), std::string::npos);
  httplib::Client teacher = server.Client();
  teacher.set_basic_auth("teacher", kPassphrase);
  const auto nobody = teacher.Get("/pupils/Nobody/Here");
  ASSERT_TRUE(nobody);
  EXPECT_EQ(nobody->status, 404);
  const auto unsigned_in = client.Get("/api/history.csv");
  ASSERT_TRUE(unsigned_in);
  EXPECT_EQ(unsigned_in->status, 401);
}

TEST_F(ClassHistoryTest, TheCsvReadsInPythonAndItsLastPracticesAreTheRecords) {
  RunningServer server(folder_.Path(), Teacher());
  ASSERT_TRUE(server.Started()) << server.Log();
  httplib::Client client = server.Client();
  const struct {
    const char *first, *last;
    int topic, tried, correct;
  } practices[] = {{"Ann", "Lee", 0, 10, 4},
                   {"Ann", "Lee", 0, 10, 9},
                   {"Ann", "Lee", 3, 8, 8},
                   {"Cy", "Ono", 2, 12, 7},
                   {"Bob", "Ray", 1, 9, 3}};
  for (const auto& p : practices) {
    records::StudentRecord record = Pupil(p.first, p.last);
    Practise(record, p.topic, static_cast<std::int16_t>(p.tried), static_cast<std::int16_t>(p.correct));
    ASSERT_EQ(Save(client, record, std::to_string(p.topic)), 204);
    const std::string names = std::string(p.last) + "/" + p.first;
    ASSERT_EQ(Post(client, "/api/pupils/" + names + "/history",
                   Answer(now_, p.last, p.first, p.topic, "1/2+1/3", "2/5", "denominators-added") +
                       Practice(now_ + p.correct, p.last, p.first, p.topic, p.tried, p.correct)),
              204);
  }
  httplib::Client teacher = server.Client();
  teacher.set_basic_auth("teacher", kPassphrase);
  const auto csv = teacher.Get("/api/history.csv");
  ASSERT_TRUE(csv);
  ASSERT_EQ(csv->status, 200);
  char day[16];
  std::tm local{};
  std::strftime(day, sizeof day, "%Y-%m-%d", ::localtime_r(&now_, &local));
  EXPECT_EQ(csv->get_header_value("Content-Disposition"),
            std::string("attachment; filename=\"class-history-") + day + ".csv\"");
  test_support::TutorDirectory evidence;
  evidence.WriteFile("history.csv", csv->body);
  const std::string got =
      OutputOf("python3 '" CALCUVANE_HISTORY_CHECK "' '" + (evidence.Path() / "history.csv").string() + "' 2>&1");
  std::string expected;
  for (const records::StudentRecord& r : StoredRecords(folder_.Path())) {
    for (int t = 0; t < records::kTopicCount; ++t) {
      const int tried = r.topicTried[t / 4][t % 4], correct = r.topicCorrect[t / 4][t % 4];
      if (tried)
        expected += std::string(r.lastName) + "," + r.firstName + "," + std::to_string(t) + "," +
                    std::to_string(tried) + "," + std::to_string(correct) + "," +
                    std::to_string(correct * 100 / tried) + "\n";
    }
  }
  EXPECT_EQ(got, expected);
}

TEST_F(ClassHistoryTest, ADamagedHistoryIsReadPastCountedAndLeftAsItWas) {
  const std::string kept = std::string(history::kHeader) + "\n" + Practice(now_ - 60, "Lee", "Ann", 0, 10, 9) +
                           "2027-01-01T00:00:00+00:00,Lee,Ann,0\n" +
                           Practice(now_ + 3 * 86400, "Lee", "Ann", 1, 10, 2) + "2027-01-01T00:00:00+00:00,Lee,An";
  folder_.WriteFile("history.csv", kept);
  RunningServer server(folder_.Path(), Teacher());
  ASSERT_TRUE(server.Started()) << server.Log();
  const std::string page = Get(server, "/class?range=all");
  EXPECT_NE(page.find("2 lines of the history could not be read"), std::string::npos) << page;
  EXPECT_NE(page.find("1 lines are dated more than a day ahead"), std::string::npos);
  EXPECT_NE(Get(server, "/pupils/Lee/Ann?range=all").find(": 20%</title>"), std::string::npos) << "still shown";
  EXPECT_EQ(HistoryFile(), kept) << "a reader never rewrites";
  // The next append cuts off the torn tail first.
  httplib::Client client = server.Client();
  const std::string next = Practice(now_, "Lee", "Ann", 2, 4, 4);
  ASSERT_EQ(Post(client, "/api/pupils/Lee/Ann/history", next), 204);
  EXPECT_EQ(HistoryFile(), kept.substr(0, kept.rfind('\n') + 1) + next);
}

TEST_F(ClassHistoryTest, OfAHugeHistoryOnlyTheTailIsReadAndThePageSaysSo) {
  {
    std::ofstream file(folder_.Path() / "history.csv");
    file << history::kHeader << "\n";
  }
  ASSERT_EQ(::truncate((folder_.Path() / "history.csv").c_str(), 2ll << 30), 0);
  {
    std::ofstream file(folder_.Path() / "history.csv", std::ios::app);
    file << "\n" << Practice(now_ - 60, "Lee", "Ann", 0, 10, 5) << Practice(now_ - 30, "Lee", "Ann", 0, 10, 6);
  }
  struct stat before;
  ASSERT_EQ(::stat((folder_.Path() / "history.csv").c_str(), &before), 0);
  RunningServer server(folder_.Path(), Teacher());
  ASSERT_TRUE(server.Started()) << server.Log();
  const std::string page = Get(server, "/class");
  EXPECT_NE(page.find("only its most recent part is shown"), std::string::npos) << server.Log();
  EXPECT_NE(page.find("under 80 twice running"), std::string::npos) << "the tail's lines are read";
  struct stat after;
  ASSERT_EQ(::stat((folder_.Path() / "history.csv").c_str(), &after), 0);
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_LT(after.st_blocks, 1024) << "still sparse";
}

TEST_F(ClassHistoryTest, TheServerPrunesLinesOlderThanTheDaysToKeep) {
  const std::string recent = Practice(now_ - 86400, "Lee", "Ann", 0, 10, 9);
  folder_.WriteFile("history.csv", std::string(history::kHeader) + "\n" +
                                       Practice(now_ - 40 * 86400, "Lee", "Ann", 0, 10, 5) + recent);
  ::setenv("CALCUVANE_PRUNE_EVERY_MS", "50", 1);
  RunningServer server(folder_.Path(), Teacher({"--keep-history-days", "30"}));
  ::unsetenv("CALCUVANE_PRUNE_EVERY_MS");
  ASSERT_TRUE(server.Started()) << server.Log();
  const std::string want = std::string(history::kHeader) + "\n" + recent;
  const char* said = "dropped 1 lines of the history older than 30 days";
  // The file is in place a moment before the line saying so is written.
  for (int tries = 0; tries < 200 && (HistoryFile() != want || server.Log().find(said) == std::string::npos); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(HistoryFile(), want);
  EXPECT_NE(server.Log().find(said), std::string::npos) << server.Log();
}

TEST_F(ClassHistoryTest, TheTermSetForTheSchoolBoundsTheDashboardsTerm) {
  const auto school = [this](std::vector<std::string> words) {
    words.insert(words.begin(), {CALCUVANE_SCHOOL_PATH, "--school", folder_.Path().string()});
    return test_support::ChildProgram(words, (folder_.Path() / "said.txt").string()).Wait();
  };
  ASSERT_EQ(school({"add-class", "5B"}), 0);
  for (const char* bad : {"2026-13-01", "2026-02-30", "yesterday", "2026-1-5"})
    EXPECT_EQ(school({"set-term", bad}), 2) << bad;
  const std::time_t termStart = now_ - 21 * 86400, before = now_ - 70 * 86400;
  char day[16];
  std::tm local{};
  std::strftime(day, sizeof day, "%Y-%m-%d", ::localtime_r(&termStart, &local));
  ASSERT_EQ(school({"set-term", day}), 0);
  const std::filesystem::path classFolder = folder_.Path() / "5B";
  std::ofstream(classFolder / "history.csv")
      << history::kHeader << "\n"
      << Practice(before, "Lee", "Ann", 0, 10, 9) << Practice(now_ - 3600, "Lee", "Ann", 1, 10, 9);
  RunningServer server(classFolder, Teacher());
  ASSERT_TRUE(server.Started()) << server.Log();
  const int offset = static_cast<int>(local.tm_gmtoff / 60);
  const std::string oldWeek =
      "<tr><th scope=\"row\">" + history::DayText(history::WeekStart(before, offset), offset) + "</th>";
  EXPECT_EQ(Get(server, "/class?range=term").find(oldWeek), std::string::npos) << "before the term";
  EXPECT_NE(Get(server, "/class?range=all").find(oldWeek), std::string::npos);
}

}  // namespace
}  // namespace server_test

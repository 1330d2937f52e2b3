// The district's servers on one database that the test starts: schools
// kept apart under their prefixes, several servers counting the waits as
// one, a database away and back, and the starts that are refused.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <thread>

#include "child_program.h"
#include "district_fixture.h"
#include "history_lines.h"
#include "stores/postgres/pg_connection.h"

namespace server_test {
namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool Refused(const httplib::Result& answer) { return Status(answer) == 404 || Status(answer) == 400; }

// Every byte but letters and digits as %XX, as a browser would send a name.
std::string Encoded(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", c);
    out += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : std::string(hex);
  }
  return out;
}

TEST_F(DistrictTest, TwoSchoolsWithAClass5BEachKeepThemApart) {
  ASSERT_EQ(School("North", {"add-class", "5B"}).status, 0);
  ASSERT_EQ(School("South", {"add-class", "5b"}).status, 0);
  Teacher("North", "alice", "red kite", "5B");
  Teacher("South", "bob", "blue tit", "5b");
  auto server = StartServer();
  httplib::Client client = server->Client();
  EXPECT_EQ(client.Get("/api/status")->body,
            "{\"server\":\"calcuvane-server\",\"mode\":\"district\",\"store\":\"reachable\"}");
  EXPECT_EQ(client.Get("/api/schools")->body, "{\"schools\":[{\"name\":\"North\"},{\"name\":\"South\"}]}");
  EXPECT_EQ(client.Get("/schools/north/api/status")->body,
            "{\"server\":\"calcuvane-server\",\"mode\":\"school\",\"school\":\"North\",\"store\":\"reachable\"}");
  EXPECT_EQ(client.Get("/schools/South/api/classes")->body, "{\"classes\":[{\"name\":\"5b\",\"roster\":false}]}");
  EXPECT_EQ(Status(client.Get("/schools/West/api/classes")), 404);
  EXPECT_EQ(Status(client.Get("/schools/North")), 308);
  for (const char* list : {"/", "/schools/"}) {  // the start line sends teachers to the second
    const auto page = client.Get(list);
    ASSERT_EQ(Status(page), 200) << list;
    EXPECT_NE(page->body.find("href=\"/schools/South/classes\""), std::string::npos) << list;
  }

  const std::string north = Code("North", "5B"), south = Code("South", "5B");
  ASSERT_NE(north, south);
  EXPECT_EQ(SaveTo(client, "/schools/North", "5B", north, Practised("ANN", "LEE", 3)), 204);
  EXPECT_EQ(SaveTo(client, "/schools/South", "5B", south, Practised("ANN", "LEE", 7)), 204);
  EXPECT_EQ(SaveTo(client, "/schools/South", "5B", north, Practised("ANN", "LEE", 9)), 401) << "North's code";
  ASSERT_EQ(Stored("North", "5B").size(), 1u);
  ASSERT_EQ(Stored("South", "5B").size(), 1u);
  EXPECT_EQ(Stored("North", "5B")[0].topicTried[0][0], 3);
  EXPECT_EQ(Stored("South", "5B")[0].topicTried[0][0], 7);
  const auto got = client.Get("/schools/South/api/classes/5B/pupils/LEE/ANN", {{kCodeHeader, south}});
  ASSERT_EQ(Status(got), 200);
  EXPECT_EQ(got->body, Body(Stored("South", "5B")[0]));

  httplib::Client alice = server->Client(), bob = server->Client();
  alice.set_basic_auth("alice", "red kite");
  bob.set_basic_auth("bob", "blue tit");
  EXPECT_EQ(Status(alice.Get("/schools/North/classes/5B")), 200);
  EXPECT_EQ(Status(bob.Get("/schools/South/classes/5B")), 200);
  EXPECT_EQ(Status(alice.Get("/schools/South/classes/5B")), 401) << "a teacher belongs to one school";
  const auto csv = bob.Get("/schools/South/api/classes/5B/class.csv");
  ASSERT_EQ(Status(csv), 200);
  EXPECT_TRUE(Has(csv->body, "7")) << csv->body;
}

TEST_F(DistrictTest, AClassHistoryPostedThroughTwoServersIsKeptOnceAndShownUnderTheSchool) {
  ASSERT_EQ(School("North", {"add-class", "5B"}).status, 0);
  Teacher("North", "alice", "red kite", "5B");
  const std::string code = Code("North", "5B");
  std::unique_ptr<RunningServer> servers[2] = {StartServer(), StartServer()};
  const std::time_t now = std::time(nullptr);
  const std::string lines = Answer(now - 7300, "LEE", "ANN", 0, "1/8+3/8", "4/16", "denominators-added") +
                            Practice(now - 7200, "LEE", "ANN", 0, 10, 5) + Practice(now - 3600, "LEE", "ANN", 0, 10, 6);
  for (auto& server : servers) {
    httplib::Client pupil = server->Client();
    ASSERT_EQ(SaveTo(pupil, "/schools/North", "5B", code, Practised("ANN", "LEE", 10)), 204);
    const auto posted = pupil.Post("/schools/North/api/classes/5B/pupils/LEE/ANN/history", {{kCodeHeader, code}},
                                   std::string(history::kHeader) + "\n" + lines, "text/csv");
    ASSERT_EQ(Status(posted), 204) << (posted ? posted->body : "");
  }
  pg::Connection db(database_->Url());
  EXPECT_EQ(db.Exec("SELECT count(*) FROM history").text(0, 0), "3")
      << "a resend through another server doubles nothing";

  httplib::Client alice = servers[1]->Client();
  alice.set_basic_auth("alice", "red kite");
  const auto dashboard = alice.Get("/schools/North/classes/5B?range=all");
  ASSERT_EQ(Status(dashboard), 200);
  for (const char* link :
       {"href=\"/schools/North/classes/5B/pupils/LEE/ANN\"", "href=\"/schools/North/api/classes/5B/history.csv\"",
        "href=\"/schools/North/api/classes/5B/class.csv\""})
    EXPECT_TRUE(Has(dashboard->body, link)) << link;
  const auto page = alice.Get("/schools/North/classes/5B/pupils/LEE/ANN?range=all");
  ASSERT_EQ(Status(page), 200);
  EXPECT_TRUE(Has(page->body, "4/16")) << "the answer missed, as typed";
  const auto csv = alice.Get("/schools/North/api/classes/5B/history.csv");
  ASSERT_EQ(Status(csv), 200);
  EXPECT_EQ(Count(csv->body, "LEE,ANN"), 3u);
  const auto exported = alice.Get("/schools/North/api/classes/5B/pupils/LEE/ANN/export");
  ASSERT_EQ(Status(exported), 200);
  EXPECT_TRUE(Has(exported->body, "denominators-added")) << exported->body;
  ASSERT_EQ(Status(alice.Delete("/schools/North/api/classes/5B/pupils/LEE/ANN")), 200);
  EXPECT_EQ(db.Exec("SELECT count(*) FROM history").text(0, 0), "0");
  EXPECT_TRUE(Stored("North", "5B").empty());
  EXPECT_FALSE(Has(servers[1]->Log(), "LEE")) << "the pupil's page is logged by a digest too:\n" << servers[1]->Log();
}

TEST_F(DistrictTest, TheNightlyPruneCoversEverySchoolAndForgetsWaitsThatAreOver) {
  const std::time_t now = std::time(nullptr);
  for (const char* school : {"North", "South"}) {
    ASSERT_EQ(School(school, {"add-class", "5B"}).status, 0);
    const fs::path folder = work_.Path() / school;
    fs::create_directories(folder);
    std::ofstream(folder / "history.csv")
        << history::kHeader << "\n"
        << Practice(now - 40 * 86400, "LEE", "ANN", 0, 10, 5) << Practice(now - 86400, "LEE", "ANN", 0, 10, 9);
    ASSERT_EQ(School(school, {"import-folder", "6C", folder.string()}).status, 0);
  }
  pg::Connection db(database_->Url());
  db.Exec("INSERT INTO throttles VALUES ('over', 1, now() - interval '1 hour', now() - interval '1 minute')");
  ASSERT_EQ(db.Exec("SELECT count(*) FROM history").text(0, 0), "4");
  ServerSettings settings;
  settings.arguments = {"--keep-history-days", "30"};
  ::setenv("CALCUVANE_PRUNE_EVERY_MS", "50", 1);
  auto server = StartServer(settings);
  ::unsetenv("CALCUVANE_PRUNE_EVERY_MS");
  for (int tries = 0; tries < 200 && db.Exec("SELECT count(*) FROM history").text(0, 0) != "2"; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(db.Exec("SELECT count(*) FROM history").text(0, 0), "2") << "the old line of each school's class";
  EXPECT_EQ(db.Exec("SELECT count(*) FROM throttles WHERE key = 'over'").text(0, 0), "0");
}

TEST_F(DistrictTest, TheAdminReachesEverySchoolAndChangesAreAudited) {
  ASSERT_EQ(School("North", {"add-class", "5B"}).status, 0);
  ASSERT_EQ(School("South", {"add-class", "6A"}).status, 0);
  ServerSettings settings;
  settings.adminPassphrase = "head office";
  settings.arguments = {"--name", "district-one"};
  auto server = StartServer(settings);
  httplib::Client admin = server->Client();
  admin.set_basic_auth("admin", "head office");
  EXPECT_EQ(Status(admin.Get("/schools/North/classes/5B")), 200);
  EXPECT_EQ(Status(admin.Get("/schools/South/classes/6A")), 200);
  ASSERT_EQ(SaveTo(admin, "/schools/South", "6A", Code("South", "6A"), Practised("BO", "KIM", 2)), 204);
  const auto list = admin.Put("/schools/South/api/classes/6A/roster", "last_name,first_name\nKim,Bo\n", "text/csv");
  ASSERT_EQ(Status(list), 200) << (list ? list->body : "");
  const auto erased = admin.Delete("/schools/South/api/classes/6A/pupils/KIM/BO");
  ASSERT_EQ(Status(erased), 200);
  EXPECT_TRUE(Has(erased->body, "the record in class 6A")) << erased->body;
  EXPECT_TRUE(Stored("South", "6A").empty());

  pg::Connection db(database_->Url());
  const pg::Result audit = db.Exec("SELECT who, what, server FROM audit WHERE who LIKE 'admin%' ORDER BY id");
  ASSERT_EQ(audit.rows(), 2);
  EXPECT_EQ(audit.text(0, 0), "admin of South");
  EXPECT_EQ(audit.text(0, 1), "replaced the list of class 6A: added 1, kept 0, taken off 0");
  EXPECT_TRUE(Has(audit.text(1, 1), "erased pupil ")) << audit.text(1, 1);
  EXPECT_FALSE(Has(audit.text(1, 1), "KIM")) << "a pupil is named by a digest only";
  EXPECT_EQ(audit.text(0, 2), "district-one:" + std::to_string(server->Port()));
  const std::string log = server->Log();
  EXPECT_FALSE(Has(log, "KIM")) << log;
  EXPECT_TRUE(Has(log, "/schools/South/api/classes/6A/pupils/{pupil ")) << log;
}

TEST_F(DistrictTest, ThreeServersOnOneDatabaseLoseNoSaveAndMergeOnePupil) {
  ASSERT_EQ(School("North", {"add-class", "5B"}).status, 0);
  const std::string code = Code("North", "5B");
  std::unique_ptr<RunningServer> servers[3] = {StartServer(), StartServer(), StartServer()};
  constexpr int kPupils = 12, kSaves = 10;
  std::atomic<int> refused{0};
  std::vector<std::thread> pupils;
  for (int p = 0; p < kPupils; ++p) {
    pupils.emplace_back([&, p] {
      const std::string first(1, static_cast<char>('A' + p));
      for (int s = 1; s <= kSaves; ++s) {
        httplib::Client client = servers[(p + s) % 3]->Client();
        if (SaveTo(client, "/schools/North", "5B", code, Practised(first.c_str(), "PUPIL", s)) != 204) ++refused;
      }
    });
  }
  // One more pupil saves two topics at once through two servers.
  for (int topic : {1, 2}) {
    pupils.emplace_back([&, topic] {
      httplib::Client client = servers[topic]->Client();
      for (int s = 1; s <= kSaves; ++s)
        if (SaveTo(client, "/schools/North", "5B", code, Practised("TWO", "WAYS", s, topic), std::to_string(topic)) !=
            204)
          ++refused;
    });
  }
  for (std::thread& pupil : pupils) pupil.join();
  EXPECT_EQ(refused, 0);
  const auto stored = Stored("North", "5B");
  ASSERT_EQ(stored.size(), static_cast<std::size_t>(kPupils + 1));
  for (const records::StudentRecord& record : stored) {
    if (std::string(record.lastName) == "WAYS") {
      EXPECT_EQ(record.topicTried[0][1], kSaves) << "both topics kept";
      EXPECT_EQ(record.topicTried[0][2], kSaves) << "both topics kept";
    } else {
      EXPECT_EQ(record.topicTried[0][0], kSaves) << record.firstName;
    }
  }
}

// Pupils save through three servers as fast as they are answered; one
// server is killed with SIGKILL and the database restarted under them.
// A pupil's saves count up, so the database must hold at least the count
// of the last save answered 204.
TEST_F(DistrictTest, AServerKilledAndTheDatabaseRestartedMidLoadLoseNoAnsweredSave) {
  ASSERT_EQ(School("North", {"add-class", "5B"}).status, 0);
  const std::string code = Code("North", "5B");
  std::unique_ptr<RunningServer> servers[3] = {StartServer(), StartServer(), StartServer()};
  constexpr int kPupils = 9;
  std::atomic<bool> stop{false}, restarted{false};
  std::atomic<int> answeredAfter{0};
  std::vector<int> answered(kPupils, 0);
  std::vector<std::thread> pupils;
  for (int p = 0; p < kPupils; ++p) {
    pupils.emplace_back([&, p] {
      const std::string first(1, static_cast<char>('A' + p));
      for (int s = 1; !stop && s < 30000; ++s) {
        httplib::Client client = servers[(p + s) % 3]->Client();
        client.set_read_timeout(5);
        if (SaveTo(client, "/schools/North", "5B", code, Practised(first.c_str(), "LOAD", s)) != 204) continue;
        answered[p] = s;
        if (restarted) ++answeredAfter;
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  servers[1]->Program().Kill();
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_TRUE(database_->Restart());
  restarted = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  stop = true;
  for (std::thread& pupil : pupils) pupil.join();
  EXPECT_GT(answeredAfter, 0) << "the servers reconnected by themselves";
  const auto stored = Stored("North", "5B");
  ASSERT_EQ(stored.size(), static_cast<std::size_t>(kPupils));
  for (const records::StudentRecord& record : stored) {
    const int p = record.firstName[0] - 'A';
    EXPECT_GT(answered[p], 0) << record.firstName;
    EXPECT_GE(record.topicTried[0][0], answered[p]) << record.firstName << ": a save answered 204 was lost";
  }
}

TEST_F(DistrictTest, WrongGuessesSpreadOverThreeServersAreThrottledAsOne) {
  ASSERT_EQ(School("North", {"add-class", "5B"}).status, 0);
  Teacher("North", "alice", "red kite", "5B");
  ServerSettings slow;
  slow.delayUnitMs = 2000;  // no token comes back while the test runs
  std::unique_ptr<RunningServer> servers[3] = {StartServer(slow), StartServer(slow), StartServer(slow)};
  // Five wrong ones in all, each from another address as a forged header would claim.
  for (int guess = 0; guess < 5; ++guess) {
    httplib::Client guesser = servers[guess % 3]->Client();
    guesser.set_basic_auth("alice", "blue tit");
    EXPECT_EQ(Status(guesser.Get("/schools/North/classes", {{"X-Forwarded-For", "10.0.0." + std::to_string(guess)}})),
              401)
        << guess;
  }
  servers[0] = StartServer(slow);  // a server started again forgets nothing
  for (auto& server : servers) {
    httplib::Client guesser = server->Client();
    guesser.set_basic_auth("alice", "red kite");
    const auto answer = guesser.Get("/schools/North/classes", {{"X-Forwarded-For", "10.9.9.9"}});
    EXPECT_EQ(Status(answer), 429) << "even the right passphrase waits";
    EXPECT_TRUE(answer && answer->has_header("Retry-After"));
  }
  const std::string code = Code("North", "5B");
  for (int guess = 0; guess < 5; ++guess) {
    httplib::Client pupil = servers[guess % 3]->Client();
    EXPECT_EQ(SaveTo(pupil, "/schools/North", "5B", "WRONGCDE", Practised("ANN", "LEE", 1)), 401);
  }
  httplib::Client pupil = servers[1]->Client();
  EXPECT_EQ(SaveTo(pupil, "/schools/North", "5B", code, Practised("ANN", "LEE", 1)), 429) << "the address waits";
  EXPECT_TRUE(Stored("North", "5B").empty());
}

// Behind a balancer the servers count each pupil's own address, as the
// balancer names it in X-Forwarded-For, and count it as one across them.
TEST_F(DistrictTest, BehindATrustedBalancerEachPupilsAddressWaitsOnItsOwn) {
  ASSERT_EQ(School("North", {"add-class", "5B"}).status, 0);
  const std::string code = Code("North", "5B");
  ServerSettings behind;
  behind.delayUnitMs = 2000;  // no token comes back while the test runs
  behind.arguments = {"--trusted-proxy", "127.0.0.1/32"};
  std::unique_ptr<RunningServer> servers[3] = {StartServer(behind), StartServer(behind), StartServer(behind)};
  for (int guess = 0; guess < 5; ++guess) {
    httplib::Client client = servers[guess % 3]->Client();
    EXPECT_EQ(SaveTo(client, "/schools/North", "5B", "WRONGCDE", Practised("ANN", "LEE", 1), "0",
                     {{"X-Forwarded-For", "203.0.113.7"}}),
              401);
  }
  httplib::Client client = servers[2]->Client();
  EXPECT_EQ(SaveTo(client, "/schools/North", "5B", code, Practised("ANN", "LEE", 1), "0",
                   {{"X-Forwarded-For", "203.0.113.7"}}),
            429)
      << "the guesser waits at every server";
  EXPECT_EQ(SaveTo(client, "/schools/North", "5B", code, Practised("BO", "KIM", 1), "0",
                   {{"X-Forwarded-For", "203.0.113.8"}}),
            204)
      << "another pupil behind the same balancer does not";
  EXPECT_EQ(SaveTo(client, "/schools/North", "5B", code, Practised("CY", "MOE", 1), "0",
                   {{"X-Forwarded-For", "203.0.113.7, 203.0.113.9"}}),
            204)
      << "the address nearest the balancer counts";
}

TEST_F(DistrictTest, SavesWhileTheDatabaseIsAwayAnswer503AndGoInOnceItIsBack) {
  ASSERT_EQ(School("North", {"add-class", "5B"}).status, 0);
  const std::string code = Code("North", "5B");
  auto server = StartServer();
  httplib::Client client = server->Client();
  ASSERT_EQ(SaveTo(client, "/schools/North", "5B", code, Practised("ANN", "LEE", 1)), 204);
  ASSERT_TRUE(database_->Stop());
  const auto away =
      client.Put("/schools/North/api/classes/5B/pupils/LEE/ANN", {{kCodeHeader, code}, {"X-Calcuvane-Topics", "0"}},
                 Body(Practised("ANN", "LEE", 2)), "application/octet-stream");
  EXPECT_EQ(Status(away), 503);
  EXPECT_TRUE(away && away->has_header("Retry-After"));
  const auto line = client.Post("/schools/North/api/classes/5B/pupils/LEE/ANN/history", {{kCodeHeader, code}},
                                Practice(std::time(nullptr), "LEE", "ANN", 0, 2, 2), "text/csv");
  EXPECT_EQ(Status(line), 503) << "a history line too";
  EXPECT_TRUE(line && line->has_header("Retry-After"));
  EXPECT_TRUE(Has(client.Get("/api/status")->body, "\"store\":\"unreachable\""));
  EXPECT_TRUE(Has(client.Get("/schools/North/api/status")->body, "\"store\":\"unreachable\""));
  EXPECT_EQ(Status(client.Get("/api/schools")), 503);
  ASSERT_TRUE(database_->Start());
  EXPECT_TRUE(Has(client.Get("/api/status")->body, "\"store\":\"reachable\""));
  EXPECT_EQ(SaveTo(client, "/schools/North", "5B", code, Practised("ANN", "LEE", 2)), 204) << "the page sends it again";
  ASSERT_EQ(Stored("North", "5B").size(), 1u);
  EXPECT_EQ(Stored("North", "5B")[0].topicTried[0][0], 2);
}

TEST_F(DistrictTest, NamesThatCouldCarrySqlAreRefusedBeforeAnyIsMade) {
  ASSERT_EQ(School("North", {"add-class", "5B"}).status, 0);
  Teacher("North", "alice", "red kite", "5B");
  const std::string code = Code("North", "5B");
  auto server = StartServer();
  const std::string before = Everything();
  httplib::Client client = server->Client();
  const char* bad[] = {"O'Brien", "x;DROP TABLE pupils", "a--b", "back\\slash", "\"quoted\""};
  for (const char* name : bad) {
    const std::string encoded = Encoded(name);
    // 404 for a name that cannot be a school's or a class's; 400 for an encoded separator.
    EXPECT_TRUE(Refused(client.Get("/schools/" + encoded + "/api/classes"))) << name;
    EXPECT_TRUE(Refused(client.Get("/schools/North/api/classes/" + encoded + "/roster", {{kCodeHeader, code}})))
        << name;
    const auto pupil = client.Put("/schools/North/api/classes/5B/pupils/" + encoded + "/ANN",
                                  {{kCodeHeader, code}, {"X-Calcuvane-Topics", "0"}}, Body(Practised("ANN", "LEE", 1)),
                                  "application/octet-stream");
    EXPECT_EQ(Status(pupil), 400) << name;
    httplib::Client teacher = server->Client();
    teacher.set_basic_auth(name, "red kite");
    EXPECT_EQ(Status(teacher.Get("/schools/North/classes")), 401) << name;
  }
  EXPECT_EQ(Everything(), before) << "nothing changed";
}

TEST_F(DistrictTest, StartsThatAreRefused) {
  pg::Connection db(database_->Url());
  const fs::path log = work_.Path() / "start.out";
  const auto start = [&](const std::vector<std::string>& more) {
    std::vector<std::string> argv = {CALCUVANE_SERVER_PATH, "--listen", "127.0.0.1:0"};
    argv.insert(argv.end(), more.begin(), more.end());
    test_support::ChildProgram program(argv, log.string());
    ToolRun ran;
    ran.status = program.Wait();
    ran.output = test_support::ReadHostFile(log);
    return ran;
  };
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* says;
  } cases[] = {
      {{"--store", "mysql://somewhere/calc"}, 2, "not a postgresql:// URL"},
      {{"--store", "postgresql://calc:secret@localhost/calc"}, 2, "holds a password"},
      {{"--store", "postgresql://db.district.example/calc"}, 2, "verify-full"},
      {{"--store", database_->Url(), "--school", work_.Path().string()}, 2, "do not go together"},
      {{"--migrate", "--records", work_.Path().string()}, 2, "--migrate goes with"},
      {{"--store", "postgresql:///calc?host=/nonexistent-socket-folder&user=calc"}, 1, "cannot reach"},
      {{"--store", "postgresql:///calc?host=" + database_->folder() + "&user=nobody"}, 1, "cannot reach"},
  };
  for (const auto& c : cases) {
    const ToolRun ran = start(c.arguments);
    EXPECT_EQ(ran.status, c.status) << c.arguments[1] << ": " << ran.output;
    EXPECT_TRUE(Has(ran.output, c.says)) << c.arguments[1] << ": " << ran.output;
  }

  const pg::Result newest = db.Exec("SELECT max(version) FROM schema_migrations");
  db.Exec("UPDATE schema_migrations SET version = -version WHERE version = $1", {pg::Param::Text(newest.text(0, 0))});
  ToolRun older = start({"--store", database_->Url()});
  EXPECT_EQ(older.status, 1);
  EXPECT_TRUE(Has(older.output, "--migrate")) << older.output;
  db.Exec("UPDATE schema_migrations SET version = -version WHERE version < 0");
  db.Exec("INSERT INTO schema_migrations (version, oldest_program) VALUES (9999, '999.0.0')");
  const ToolRun newer = start({"--store", database_->Url(), "--migrate"});
  EXPECT_EQ(newer.status, 1);
  EXPECT_TRUE(Has(newer.output, "needs version 999.0.0")) << newer.output;
}

// A role that signs in by password, from a password file as the servers'
// computers keep one: a wrong password ends the start with a clear line.
TEST_F(DistrictTest, AWrongPasswordEndsTheStart) {
  pg::Connection db(database_->Url());
  ASSERT_TRUE(db.Exec("CREATE ROLE calc_pw LOGIN PASSWORD 'the right one'").ok());
  ASSERT_EQ(database_->Run("sed -i '1i local all calc_pw scram-sha-256' " + database_->folder() + "/data/pg_hba.conf"),
            0);
  ASSERT_TRUE(db.Exec("SELECT pg_reload_conf()").ok());
  const fs::path passfile = Write("pgpass", "*:*:*:calc_pw:a wrong one\n");
  ::chmod(passfile.c_str(), 0600);
  const std::string url =
      "postgresql:///calc?host=" + database_->folder() + "&user=calc_pw&passfile=" + passfile.string();
  const fs::path out = work_.Path() / "start.out";
  test_support::ChildProgram program({CALCUVANE_SERVER_PATH, "--store", url, "--listen", "127.0.0.1:0"}, out.string());
  EXPECT_EQ(program.Wait(), 1);
  const std::string said = test_support::ReadHostFile(out);
  EXPECT_TRUE(Has(said, "cannot reach the district's database")) << said;
  EXPECT_TRUE(Has(said, "password authentication failed")) << said;
  EXPECT_FALSE(Has(said, "a wrong one")) << "the password is never said";
  db.Exec("DROP ROLE calc_pw");
}

TEST_F(DistrictTest, AServerStartedWithMigrateBringsTheSchemaUp) {
  pg::Connection db(database_->Url());
  db.ExecScript("DROP SCHEMA public CASCADE; CREATE SCHEMA public;");
  ServerSettings settings;
  settings.arguments = {"--migrate"};
  auto server = StartServer(settings);
  ASSERT_TRUE(server->Started());
  EXPECT_EQ(server->Client().Get("/api/schools")->body, "{\"schools\":[]}");
  EXPECT_EQ(School("", {"list-schools"}).status, 0) << "the schema is the program's";
}

}  // namespace
}  // namespace server_test

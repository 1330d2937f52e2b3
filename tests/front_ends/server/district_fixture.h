// A district for the servers' tests: a PostgreSQL the suite starts (a Unix
// socket only), its schema migrated and the schools North and South made
// with calcuvane-school, and any number of calcuvane-server --store on it.
//
//   TEST_F(DistrictTest, …) {
//     School("North", {"add-class", "5B"});
//     auto server = StartServer();
//     httplib::Client client = server->Client();
//     client.Get("/schools/North/api/classes");
//   }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "postgres_server.h"
#include "run_headless.h"
#include "server_fixture.h"

namespace server_test {

constexpr char kCodeHeader[] = "X-Calcuvane-Class-Code";

struct ToolRun {
  int status = -1;
  std::string output;
};

class DistrictTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // calcuvane-school --store URL [--school-name SCHOOL] WORDS…; empty school: the district's commands.
  ToolRun School(const std::string& school, std::vector<std::string> words);
  // The class's code, made with add-class.
  std::string Code(const std::string& school, const std::string& className);
  std::filesystem::path Write(const std::string& name, const std::string& text);
  // A teacher of the school, with a passphrase file, assigned to the class.
  void Teacher(const std::string& school, const std::string& name, const std::string& passphrase,
               const std::string& className);

  // A server on the district; ASSERTs it started.
  std::unique_ptr<RunningServer> StartServer(ServerSettings settings = {});
  // The class's records as the database holds them, in the class file's order.
  std::vector<records::StudentRecord> Stored(const std::string& school, const std::string& className);
  // Every row of the district's tables but the waits' and the audit's, as one text.
  std::string Everything();

  static pg_test::PostgresServer* database_;
  test_support::TutorDirectory work_;
};

// A pupil's save through `client` to the school's class (`prefix`: "/schools/NAME" or "" for a school's own
// server), the code given; the status, or -1 without an answer.
int SaveTo(httplib::Client& client, const std::string& prefix, const std::string& className, const std::string& code,
           const records::StudentRecord& record, const std::string& topics = "0", httplib::Headers more = {});

// A record with topic `topic` practised `tried` times, all right.
records::StudentRecord Practised(const char* first, const char* last, std::int16_t tried, int topic = 0);

inline int Status(const httplib::Result& answer) { return answer ? answer->status : -1; }

}  // namespace server_test

/*
 * Gives the district tests a real PostgreSQL database, the school tool and a class server that all
 * share one store. The database server lives as long as the suite, while its tables are thrown
 * away and built again before each test, leaving two schools, North and South. Tests set up
 * teachers and classes by running the tool as a child program, then start a server on the same
 * database and save to it over HTTP. Results are read back by SQL, past both the tool and the
 * server, so neither can hide its own mistakes.
 */
#include "district_fixture.h"

#include <fstream>

#include "child_program.h"
#include "stores/postgres/pg_connection.h"

namespace server_test {

namespace fs = std::filesystem;

// One database server for the suite, since starting one for each test would be slow. It is null
// outside the time between the two suite calls below.
pg_test::PostgresServer* DistrictTest::database_ = nullptr;

void DistrictTest::SetUpTestSuite() { database_ = new pg_test::PostgresServer; }

void DistrictTest::TearDownTestSuite() {
  delete database_;
  database_ = nullptr;
}

void DistrictTest::SetUp() {
  // Without a working PostgreSQL the test is skipped with the reason, not failed.
  if (!database_->ok()) GTEST_SKIP() << database_->why();
  pg::Connection db(database_->Url());
  // Clears whatever the last test left. It has to come before migrate, which then builds the
  // tables that add-school needs.
  db.ExecScript("DROP SCHEMA public CASCADE; CREATE SCHEMA public;");
  ASSERT_EQ(School("", {"migrate"}).status, 0);
  ASSERT_EQ(School("", {"add-school", "North"}).status, 0);
  ASSERT_EQ(School("", {"add-school", "South"}).status, 0);
}

// The words are put in front in two steps, so the store ends up before the school: tool, --store,
// --school-name, then the command. An empty school leaves the name out, as for migrate. Each run
// reuses tool.out, so its text is read before returning.
ToolRun DistrictTest::School(const std::string& school, std::vector<std::string> words) {
  if (!school.empty()) words.insert(words.begin(), {"--school-name", school});
  words.insert(words.begin(), {CALCUVANE_SCHOOL_PATH, "--store", database_->Url()});
  const std::string out = (work_.Path() / "tool.out").string();
  ToolRun ran;
  ran.status = test_support::ChildProgram(words, out).Wait();
  ran.output = test_support::ReadHostFile(out);
  return ran;
}

std::string DistrictTest::Code(const std::string& school, const std::string& className) {
  std::string code = School(school, {"code", className}).output;
  while (!code.empty() && code.back() == '\n') code.pop_back();
  return code;
}

// The unnamed stream closes at the end of its statement, so the file is complete before a child
// program is given its path.
fs::path DistrictTest::Write(const std::string& name, const std::string& text) {
  std::ofstream(work_.Path() / name) << text;
  return work_.Path() / name;
}

// A failed ASSERT leaves only this helper; the calling test goes on.
void DistrictTest::Teacher(const std::string& school, const std::string& name, const std::string& passphrase,
                           const std::string& className) {
  const fs::path file = Write(name + ".pw", passphrase + "\n");
  ASSERT_EQ(School(school, {"add-teacher", name, "--passphrase-file", file.string()}).status, 0);
  ASSERT_EQ(School(school, {"assign", name, className}).status, 0);
}

std::unique_ptr<RunningServer> DistrictTest::StartServer(ServerSettings settings) {
  settings.store = database_->Url();
  auto server = std::make_unique<RunningServer>(work_.Path(), settings);
  // EXPECT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(server->Started()) << server->Log();
  return server;
}

// School and class are matched whatever their capitals. A failed query gives an empty list, and a
// record of the wrong length is left out, so either shows up as a missing pupil.
std::vector<records::StudentRecord> DistrictTest::Stored(const std::string& school, const std::string& className) {
  pg::Connection db(database_->Url());
  const pg::Result rows = db.Exec(
      "SELECT p.record FROM pupils p JOIN classes c ON c.id = p.class_id JOIN schools s ON s.id = c.school_id "
      "WHERE s.name_key = upper($1) AND c.name_key = upper($2) ORDER BY p.place, p.last_name, p.first_name",
      {pg::Param::Text(school), pg::Param::Text(className)}, true);
  std::vector<records::StudentRecord> all;
  for (int row = 0; rows.ok() && row < rows.rows(); ++row) {
    const std::string bytes = rows.text(row, 0);
    if (bytes.size() == records::kRecordBytes)
      all.push_back(records::RecordAt(reinterpret_cast<const std::uint8_t*>(bytes.data()), 0));
  }
  return all;
}

// A text picture of the tables, for comparing before and after. Rows are sorted by their text, so
// the order they are stored in makes no difference, and a failed query puts its error in place of
// the rows.
std::string DistrictTest::Everything() {
  pg::Connection db(database_->Url());
  std::string all;
  for (const char* table : {"schools", "classes", "teachers", "assignments", "roster", "pupils", "history"}) {
    const pg::Result rows =
        db.Exec(std::string("SELECT coalesce(string_agg(x::text, '|' ORDER BY x::text), '') FROM ") + table + " x");
    all += std::string(table) + ":" + (rows.ok() ? rows.text(0, 0) : rows.error()) + "\n";
  }
  return all;
}

// Gives -1 when no answer came, which no HTTP status can be. The headers are taken by value, so
// the caller's own are not changed.
int SaveTo(httplib::Client& client, const std::string& prefix, const std::string& className, const std::string& code,
           const records::StudentRecord& record, const std::string& topics, httplib::Headers more) {
  more.emplace(kCodeHeader, code);
  more.emplace("X-Calcuvane-Topics", topics);
  const std::string path = prefix + "/api/classes/" + className + "/pupils/" + record.lastName + "/" + record.firstName;
  const auto answer = client.Put(path, more, Body(record), "application/octet-stream");
  return answer ? answer->status : -1;
}

// All the answers are right, so tried alone tells one save from another.
records::StudentRecord Practised(const char* first, const char* last, std::int16_t tried, int topic) {
  records::StudentRecord record = Pupil(first, last);
  Practise(record, topic, tried, tried);
  return record;
}

}  // namespace server_test

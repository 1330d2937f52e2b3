// calcuvane-school on a district's database that the test starts: schools
// kept apart, class and school folders moved in and out unchanged, and
// every bad URL, schema and name refused before anything is changed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "child_program.h"
#include "formats/student_records.h"
#include "postgres_server.h"
#include "run_headless.h"
#include "stores/postgres/pg_connection.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
  int status = -1;
  std::string output;
};

bool Has(const Ran& ran, const std::string& text) { return ran.output.find(text) != std::string::npos; }

class DistrictToolTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new pg_test::PostgresServer; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (!server_->ok()) GTEST_SKIP() << server_->why();
    char name[] = "/tmp/district-tool-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    work_ = name;
    pg::Connection db(server_->Url());
    db.ExecScript("DROP SCHEMA public CASCADE; CREATE SCHEMA public;");
    ASSERT_EQ(Tool({"migrate"}).status, 0);
    ASSERT_EQ(Tool({"add-school", "North"}).status, 0);
    ASSERT_EQ(Tool({"add-school", "South"}).status, 0);
  }
  void TearDown() override {
    if (!work_.empty()) fs::remove_all(work_);
  }

  Ran Run(std::vector<std::string> words) {
    words.insert(words.begin(), CALCUVANE_SCHOOL_PATH);
    const fs::path output = work_ / "output.txt";
    test_support::ChildProgram program(words, output.string());
    Ran ran;
    ran.status = program.Wait();
    ran.output = test_support::ReadHostFile(output);
    return ran;
  }
  Ran Tool(std::vector<std::string> words) {
    words.insert(words.begin(), {"--store", server_->Url()});
    return Run(words);
  }
  Ran In(const std::string& school, std::vector<std::string> words) {
    words.insert(words.begin(), {"--school-name", school});
    return Tool(words);
  }

  fs::path Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // A class file whose records carry bytes in every field, as a tutor's do.
  static std::string ClassFile(const std::vector<std::pair<const char*, const char*>>& names) {
    std::string bytes;
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::string record(records::kRecordBytes, '\0');
      for (std::size_t at = 32; at < record.size(); ++at) record[at] = static_cast<char>((at * 7 + i * 13) & 0xff);
      std::copy_n(names[i].first, std::strlen(names[i].first), record.begin());
      std::copy_n(names[i].second, std::strlen(names[i].second), record.begin() + 16);
      bytes += record;
    }
    return bytes;
  }
  static std::string History() {
    return "time,last_name,first_name,topic,kind,problem,answer,right,mistake,tried,correct,percent\n"
           "2027-01-05T09:12:44+01:00,LEE,ANN,1,answer,3/8+1/8,4/16,0,denominators-added,,,\n"
           "2027-01-05T09:13:00-05:00,LEE,ANN,1,practice,,,,,10,8,80\n"
           "2027-01-06T10:00:00+00:00,MOE,BO,2,practice,,,,,5,5,100\n";
  }

  // Every row of the district's tables, as one text.
  std::string Everything() {
    pg::Connection db(server_->Url());
    std::string all;
    for (const char* table : {"schools", "classes", "teachers", "assignments", "roster", "pupils", "history",
                              "throttles", "audit", "schema_migrations"}) {
      const pg::Result rows =
          db.Exec(std::string("SELECT coalesce(string_agg(x::text, '|' ORDER BY x::text), '') FROM ") + table + " x");
      all += std::string(table) + ":" + (rows.ok() ? rows.text(0, 0) : rows.error()) + "\n";
    }
    return all;
  }

  static pg_test::PostgresServer* server_;
  fs::path work_;
};
pg_test::PostgresServer* DistrictToolTest::server_ = nullptr;

TEST_F(DistrictToolTest, StoresThatCannotBeUsed) {
  const struct {
    std::string url;
    int status;
    const char* says;
  } cases[] = {
      {"postgresql://calc:secret@localhost/calc", 2, "holds a password"},
      {"postgresql:///calc?password=secret", 2, "holds a password"},
      {"postgresql://[bad", 2, "cannot be read"},
      {"mysql://somewhere/calc", 2, "not a postgresql:// URL"},
      {"postgresql://db.district.example/calc", 2, "verify-full"},
      {"postgresql:///calc?host=/nonexistent-socket-folder&user=calc", 1, "cannot reach"},
      {"postgresql:///calc?host=" + server_->folder() + "&user=nobody", 1, "cannot reach"},
  };
  for (const auto& c : cases) {
    const Ran ran = Run({"--store", c.url, "list-schools"});
    EXPECT_EQ(ran.status, c.status) << c.url << ": " << ran.output;
    EXPECT_TRUE(Has(ran, c.says)) << c.url << ": " << ran.output;
  }
  EXPECT_EQ(Run({"--store", "folder:" + work_.string(), "add-class", "5B"}).status, 0) << "folder:DIR is --school DIR";
  EXPECT_TRUE(fs::is_directory(work_ / "5B"));
  EXPECT_EQ(Run({"--school", work_.string(), "list-schools"}).status, 2) << "a folder has no district";
  EXPECT_EQ(Tool({"list"}).status, 2) << "a school's command needs --school-name";
  EXPECT_EQ(In("West", {"list"}).status, 2) << "no such school";
}

TEST_F(DistrictToolTest, ASchemaThatNeedsANewerProgramIsRefused) {
  pg::Connection(server_->Url())
      .Exec("INSERT INTO schema_migrations (version, oldest_program) VALUES (9999, '999.0.0')");
  const Ran ran = Tool({"list-schools"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_TRUE(Has(ran, "needs version 999.0.0")) << ran.output;
}

TEST_F(DistrictToolTest, TwoSchoolsKeepTheirClassesApart) {
  EXPECT_EQ(Tool({"list-schools"}).output, "North\nSouth\n");
  EXPECT_EQ(Tool({"add-school", "north"}).status, 2) << "school names are matched without case";
  const Ran north = In("North", {"add-class", "5B"});
  const Ran south = In("south", {"add-class", "5b"});
  ASSERT_EQ(north.status, 0);
  ASSERT_EQ(south.status, 0);
  EXPECT_EQ(In("North", {"code", "5b"}).output, north.output);
  EXPECT_EQ(In("South", {"code", "5B"}).output, south.output);
  Write(work_ / "passphrase", "a long passphrase\n");
  ASSERT_EQ(In("North", {"add-teacher", "jones", "--passphrase-file", (work_ / "passphrase").string()}).status, 0);
  ASSERT_EQ(In("North", {"assign", "jones", "5B"}).status, 0);
  EXPECT_EQ(In("South", {"assign", "jones", "5B"}).status, 2) << "a teacher belongs to one school";
  ASSERT_EQ(In("North", {"remove-class", "5B"}).status, 0);
  EXPECT_EQ(In("South", {"code", "5B"}).output, south.output);

  pg::Connection db(server_->Url());
  const pg::Result audit = db.Exec("SELECT who, what, server FROM audit ORDER BY id");
  ASSERT_GE(audit.rows(), 6);
  EXPECT_EQ(audit.text(audit.rows() - 1, 1), "school North: remove-class 5B");
  EXPECT_FALSE(audit.text(0, 0).empty());
  EXPECT_FALSE(audit.text(0, 2).empty());
}

TEST_F(DistrictToolTest, AClassFolderMovesInAndOutUnchanged) {
  const std::string records = ClassFile({{"Lee", "Ann"}, {"Zed", "Cy"}, {"MOE", "BO"}});
  Write(work_ / "in" / "studat.dat", records);
  Write(work_ / "in" / "history.csv", History());
  const Ran in = In("North", {"import-folder", "5B", (work_ / "in").string()});
  ASSERT_EQ(in.status, 0) << in.output;
  EXPECT_TRUE(Has(in, "made class 5B")) << in.output;
  EXPECT_EQ(In("North", {"import-folder", "5B", (work_ / "in").string()}).status, 2) << "never moved in twice";

  ASSERT_EQ(In("North", {"export-folder", "5b", (work_ / "out").string()}).status, 0);
  EXPECT_EQ(test_support::ReadHostFile(work_ / "out" / "studat.dat"), records);
  EXPECT_EQ(test_support::ReadHostFile(work_ / "out" / "history.csv"), History());
  EXPECT_EQ(In("North", {"export-folder", "5B", (work_ / "out").string()}).status, 2) << "never over a class's files";

  const Ran deleted = In("North", {"delete-pupil", "5B", "Lee", "Ann"});
  ASSERT_EQ(deleted.status, 0) << deleted.output;
  EXPECT_TRUE(Has(deleted, "2 lines of the history")) << deleted.output;
  ASSERT_EQ(In("North", {"export-folder", "5B", (work_ / "after").string()}).status, 0);
  EXPECT_EQ(test_support::ReadHostFile(work_ / "after" / "studat.dat"), records.substr(records::kRecordBytes));
  EXPECT_EQ(Everything().find("LEE"), std::string::npos) << "nothing of the pupil stays, the audit included";
}

TEST_F(DistrictToolTest, ClassFilesThatCannotMoveAreRefused) {
  const std::string good = ClassFile({{"Lee", "Ann"}, {"Moe", "Bo"}});
  const struct {
    const char* what;
    std::string records, history, says;
  } cases[] = {
      {"a torn record", good + "torn", "", "torn record"},
      {"a pupil twice", ClassFile({{"Lee", "Ann"}, {"LEE", "ANN"}}), "", "twice"},
      {"a torn history line", good, History() + "2027-01-07T10:00:00+00:00,MOE", "line 5"},
      {"no history header", good, "2027-01-06T10:00:00+00:00,MOE,BO,2,practice,,,,,5,5,100\n", "header"},
  };
  const std::string before = Everything();
  for (const auto& c : cases) {
    fs::remove_all(work_ / "in");
    Write(work_ / "in" / "studat.dat", c.records);
    if (!c.history.empty()) Write(work_ / "in" / "history.csv", c.history);
    const Ran ran = In("North", {"import-folder", "5B", (work_ / "in").string()});
    EXPECT_EQ(ran.status, 2) << c.what;
    EXPECT_TRUE(Has(ran, c.says)) << c.what << ": " << ran.output;
  }
  EXPECT_EQ(Everything(), before) << "nothing moved in";
}

TEST_F(DistrictToolTest, ASchoolFolderMovesToTheDistrictAndBack) {
  const fs::path folder = work_ / "school";
  fs::create_directories(folder);
  auto Folder = [&](std::vector<std::string> words) {
    words.insert(words.begin(), {"--school", folder.string()});
    return Run(words);
  };
  Write(work_ / "passphrase", "a long passphrase\n");
  const std::string code = Folder({"add-class", "5B"}).output;
  ASSERT_EQ(Folder({"add-class", "6A"}).status, 0);
  ASSERT_EQ(Folder({"add-teacher", "jones", "--passphrase-file", (work_ / "passphrase").string()}).status, 0);
  ASSERT_EQ(Folder({"assign", "jones", "6A"}).status, 0);
  Write(work_ / "list.csv", "last_name,first_name,pin\nLee,Ann,1234\nO'Brien,Seán,4321\n");
  ASSERT_EQ(Folder({"import-roster", "5B", (work_ / "list.csv").string()}).status, 0);
  const std::string records = ClassFile({{"LEE", "ANN"}});
  Write(folder / "5B" / "studat.dat", records);
  Write(folder / "5B" / "history.csv", History());
  const std::string listed = Folder({"list"}).output;

  const Ran in = In("East", {"import-school", folder.string()});
  ASSERT_EQ(in.status, 0) << in.output;
  EXPECT_EQ(In("East", {"list"}).output, listed);
  EXPECT_EQ(In("East", {"code", "5B"}).output, code);
  EXPECT_EQ(In("North", {"import-school", folder.string()}).status, 2) << "only into a new school";

  const fs::path back = work_ / "back";
  ASSERT_EQ(In("East", {"export-school", back.string()}).status, 0);
  EXPECT_EQ(Run({"--school", back.string(), "list"}).output, listed);
  EXPECT_EQ(test_support::ReadHostFile(back / "5B" / "studat.dat"), records);
  EXPECT_EQ(test_support::ReadHostFile(back / "5B" / "history.csv"), History());
  for (const char* table : {"teachers", "assignments", "rosters/5b", "key"})
    EXPECT_EQ(test_support::ReadHostFile(back / ".school" / table),
              test_support::ReadHostFile(folder / ".school" / table))
        << table;
  EXPECT_EQ(In("East", {"export-school", back.string()}).status, 2) << "never over a school folder";
}

// Names carrying quotes, ';', '--' or backslashes are refused by the name
// checks in every field; the database is as it was.
TEST_F(DistrictToolTest, AnInjectionAttemptInAnyFieldChangesNothing) {
  ASSERT_EQ(In("North", {"add-class", "5B"}).status, 0);
  Write(work_ / "passphrase", "a long passphrase\n");
  Write(work_ / "in" / "studat.dat", ClassFile({{"Lee", "Ann"}}));
  const std::string pass = (work_ / "passphrase").string();
  const std::string in = (work_ / "in").string();
  const std::string before = Everything();
  for (const std::string bad : {"x'; DROP TABLE pupils; --", "5B\"", "a;b", "5B--", "a\\b", "5B' OR '1'='1"}) {
    const std::vector<std::vector<std::string>> calls = {
        {"add-school", bad},
        {"--school-name", bad, "add-class", "6A"},
        {"--school-name", bad, "import-school", in},
        {"--school-name", "North", "add-class", bad},
        {"--school-name", "North", "code", bad},
        {"--school-name", "North", "new-code", bad},
        {"--school-name", "North", "remove-class", bad},
        {"--school-name", "North", "add-teacher", bad, "--passphrase-file", pass},
        {"--school-name", "North", "assign", bad, "5B"},
        {"--school-name", "North", "unassign", "jones", bad},
        {"--school-name", "North", "export-pupil", "5B", bad, "Ann"},
        {"--school-name", "North", "delete-pupil", "5B", "Lee", bad},
        {"--school-name", "North", "import-folder", bad, in},
        {"--school-name", "North", "export-folder", bad, (work_ / "out").string()},
    };
    for (const auto& call : calls) {
      const Ran ran = Tool(call);
      EXPECT_EQ(ran.status, 2) << bad << " in " << call[call[0] == "--school-name" ? 2 : 0] << ": " << ran.output;
    }
  }
  EXPECT_EQ(Everything(), before);
}

}  // namespace

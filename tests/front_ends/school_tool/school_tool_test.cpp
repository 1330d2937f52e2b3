// calcuvane-school as a school's staff runs it: the real program on a
// school folder, with a desktop tutor saving into one of its classes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "child_program.h"
#include "formats/student_records.h"
#include "lock_holder.h"
#include "run_headless.h"
#include "zip_maker.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
  int status = -1;
  std::string output;  // standard output and error
};

class SchoolToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/school-tool-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    work_ = name;
    school_ = work_ / "school";
    fs::create_directory(school_);
  }
  void TearDown() override { fs::remove_all(work_); }

  Ran School(std::vector<std::string> words) {
    words.insert(words.begin(), {CALCUVANE_SCHOOL_PATH, "--school", school_.string()});
    const fs::path output = work_ / "output.txt";
    test_support::ChildProgram program(words, output.string());
    Ran ran;
    ran.status = program.Wait();
    ran.output = test_support::ReadHostFile(output);
    return ran;
  }

  fs::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(work_ / name, std::ios::binary) << bytes;
    return work_ / name;
  }

  // Every file of the school that holds `text` in any letter case.
  std::vector<std::string> FilesHolding(const std::string& text) {
    std::vector<std::string> found;
    auto lower = [](std::string s) {
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return s;
    };
    for (const auto& entry : fs::recursive_directory_iterator(school_)) {
      if (entry.is_regular_file() &&
          lower(test_support::ReadHostFile(entry.path())).find(lower(text)) != std::string::npos) {
        found.push_back(entry.path().string());
      }
    }
    return found;
  }

  // A pupil signs in at a desktop tutor on the class's folder and chooses a
  // topic, which saves the pupil's record.
  void TutorSignsIn(const std::string& className, const std::string& first, const std::string& last) {
    test_support::ChildProgram tutor({test_support::HeadlessRunnerPath().string(), "--records",
                                      (school_ / className).string(), "--keys",
                                      "1" + first + "{enter}" + last + "{enter}A1"});
    tutor.Wait();
  }

  fs::path work_;
  fs::path school_;
};

bool Has(const Ran& ran, const std::string& text) { return ran.output.find(text) != std::string::npos; }

TEST_F(SchoolToolTest, ClassNamesThatCannotBeFolders) {
  for (const char* bad : {"5/B", "..", "../5B", ".school", "_5B", "ABCDEFGHIJKLMNOPQRSTU", "5 B", ""}) {
    const Ran ran = School({"add-class", bad});
    EXPECT_EQ(ran.status, 2) << bad;
    EXPECT_TRUE(Has(ran, "no class name")) << bad << ": " << ran.output;
  }
  EXPECT_EQ(School({"add-class", "-5B"}).status, 2);  // taken for an option
  for (const auto& entry : fs::directory_iterator(school_)) EXPECT_EQ(entry.path().filename(), ".school");
  const Ran made = School({"add-class", "ABCDEFGHIJKLMNOPQRST"});
  EXPECT_EQ(made.status, 0) << made.output;
  EXPECT_TRUE(fs::is_directory(school_ / "ABCDEFGHIJKLMNOPQRST"));
}

TEST_F(SchoolToolTest, AClassAndItsCode) {
  const Ran made = School({"add-class", "5B"});
  ASSERT_EQ(made.status, 0) << made.output;
  ASSERT_EQ(made.output.size(), 9u);  // the code alone on a line
  const std::string code = made.output.substr(0, 8);
  EXPECT_EQ(code.find_first_of("0O1IL"), std::string::npos);
  EXPECT_EQ(School({"code", "5b"}).output, code + "\n");
  const Ran again = School({"add-class", "5b"});
  EXPECT_EQ(again.status, 2);
  EXPECT_TRUE(Has(again, "class 5B already")) << again.output;
  const Ran renewed = School({"new-code", "5B"});
  ASSERT_EQ(renewed.status, 0);
  EXPECT_NE(renewed.output, made.output);
  EXPECT_EQ(School({"code", "5B"}).output, renewed.output);
  EXPECT_EQ(School({"code", "6A"}).status, 2);
  // A folder of the share in another letter case is the same class folder.
  fs::create_directory(school_ / "6a");
  EXPECT_TRUE(Has(School({"add-class", "6A"}), "add the class as 6a"));
}

TEST_F(SchoolToolTest, TeachersAndTheirPassphrases) {
  ASSERT_EQ(School({"add-class", "5B"}).status, 0);
  const std::string pass = Write("pass", "a long secret phrase\n").string();
  const std::string empty = Write("empty", "\n").string();
  struct Case {
    std::vector<std::string> words;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {{"add-teacher", "Ann.Lee", "--passphrase-file", pass}, 0, "added teacher ann.lee"},
      {{"add-teacher", "ann.lee", "--passphrase-file", pass}, 2, "already"},
      {{"add-teacher", "bo", "--passphrase-file", empty}, 2, "is empty"},
      {{"add-teacher", "bo", "--passphrase-file", (work_ / "missing").string()}, 2, "cannot read"},
      {{"add-teacher", "bo"}, 2, "--passphrase-file"},
      {{"add-teacher", "admin", "--passphrase-file", pass}, 2, "administrator"},
      {{"add-teacher", "ann lee", "--passphrase-file", pass}, 2, "no teacher's name"},
      {{"assign", "nobody", "5B"}, 2, "no teacher nobody"},
      {{"assign", "ann.lee", "6A"}, 2, "no class 6A"},
      {{"assign", "ann.lee", "5b"}, 0, "ann.lee has class 5B"},
      {{"unassign", "bo", "5B"}, 2, "does not have"},
      {{"set-passphrase", "nobody", "--passphrase-file", pass}, 2, "no teacher nobody"},
      {{"set-passphrase", "ANN.LEE", "--passphrase-file", pass}, 0, "changed"},
      {{"remove-teacher", "nobody"}, 2, "no teacher nobody"},
  };
  for (const Case& c : cases) {
    const Ran ran = School(c.words);
    EXPECT_EQ(ran.status, c.status) << c.words[0] << " " << c.words[1] << ": " << ran.output;
    EXPECT_TRUE(Has(ran, c.says)) << c.words[0] << " " << c.words[1] << ": " << ran.output;
  }
  EXPECT_TRUE(FilesHolding("secret phrase").empty());
  const Ran list = School({"list"});
  EXPECT_TRUE(Has(list, "class 5B: teachers ann.lee; pupils 0; no list")) << list.output;
  ASSERT_EQ(School({"remove-teacher", "ann.lee"}).status, 0);
  EXPECT_TRUE(Has(School({"list"}), "class 5B: no teacher"));
}

TEST_F(SchoolToolTest, ImportingAClassList) {
  ASSERT_EQ(School({"add-class", "5B"}).status, 0);
  const fs::path bad = Write("bad.csv", "Surname,Forename\r\nO'Brien,Seán\r\nLee,2\r\n");
  const Ran refused = School({"import-roster", "5B", bad.string()});
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(Has(refused, "line 3: the first name holds a digit")) << refused.output;
  EXPECT_TRUE(Has(School({"list"}), "no list"));  // nothing imported

  const Ran skipped = School({"import-roster", "5B", bad.string(), "--skip-bad"});
  EXPECT_EQ(skipped.status, 0) << skipped.output;
  EXPECT_TRUE(Has(skipped, "O'Brien is typed OBRIEN"));
  EXPECT_TRUE(Has(skipped, "added 1, kept 0, taken off 0"));

  const fs::path next = Write("next.csv", "last_name;first_name\nOBRIEN;Sean\nKim;Bo\n");
  const Ran replaced = School({"import-roster", "5b", next.string()});
  EXPECT_TRUE(Has(replaced, "added 1, kept 1, taken off 0")) << replaced.output;
  const fs::path columns = Write("columns.csv", "Nom,Prenom\nKim,Bo\n");
  EXPECT_TRUE(Has(School({"import-roster", "5B", columns.string(), "--columns", "nom,PRENOM"}),
                  "added 0, kept 1, taken off 1"));
  EXPECT_EQ(School({"import-roster", "5B", Write("empty.csv", "").string()}).status, 2);
  EXPECT_EQ(School({"import-roster", "6A", next.string()}).status, 2);
  EXPECT_EQ(School({"import-roster", "5B", (work_ / "missing.csv").string()}).status, 2);
}

TEST_F(SchoolToolTest, ImportingAOneRosterFolder) {
  ASSERT_EQ(School({"add-class", "5B"}).status, 0);
  const fs::path folder = work_ / "oneroster";
  fs::create_directory(folder);
  std::ofstream(folder / "classes.csv") << "sourcedId,status,title,classCode\nc1,active,Year 5 Blue,5B\n";
  std::ofstream(folder / "users.csv") << "sourcedId,status,givenName,familyName,preferredGivenName\n"
                                         "u1,active,Robert,Kim,Bo\nu2,active,Ann,Lee,\n";
  std::ofstream(folder / "enrollments.csv") << "sourcedId,status,classSourcedId,userSourcedId,role\n"
                                               "e1,active,c1,u1,student\ne2,active,c1,u2,student\n";
  const Ran ran = School({"import-roster", "5B", folder.string()});
  EXPECT_EQ(ran.status, 0) << ran.output;
  EXPECT_TRUE(Has(ran, "added 2, kept 0, taken off 0")) << ran.output;
  fs::remove(folder / "users.csv");
  EXPECT_EQ(School({"import-roster", "5B", folder.string()}).status, 2);
}

TEST_F(SchoolToolTest, ImportingAOneRosterZip) {
  ASSERT_EQ(School({"add-class", "5B"}).status, 0);
  using zip_maker::Member;
  const std::vector<zip_maker::Entry> files = {
      Member("classes.csv", "sourcedId,title,classCode\nc1,Blue,5B\nc2,Blue 2,5b\n"),
      Member("users.csv", "sourcedId,givenName,familyName\nu1,Ann,Lee\nu2,Bo,Kim\n"),
      Member("enrollments.csv", "sourcedId,classSourcedId,userSourcedId,role\ne1,c1,u1,student\ne2,c2,u2,student\n")};
  const fs::path zip = Write("export.zip", zip_maker::Make(files));
  const Ran twice = School({"import-roster", "5B", zip.string()});
  EXPECT_EQ(twice.status, 2);
  EXPECT_TRUE(Has(twice, "c1 c2")) << twice.output;
  const Ran picked = School({"import-roster", "5B", zip.string(), "--class-id", "c2"});
  EXPECT_TRUE(Has(picked, "added 1, kept 0, taken off 0")) << picked.output;

  std::vector<zip_maker::Entry> evil = files;
  evil.push_back(Member("../../outside.csv", "x"));
  const Ran refused = School({"import-roster", "5B", Write("evil.zip", zip_maker::Make(evil)).string()});
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(Has(refused, "../../outside.csv, a path outside its folder")) << refused.output;
  EXPECT_FALSE(fs::exists(work_.parent_path() / "outside.csv"));
}

TEST_F(SchoolToolTest, ExportThenDeleteLeavesNoTraceOfThePupil) {
  ASSERT_EQ(School({"add-class", "5B"}).status, 0);
  const fs::path list = Write("list.csv", "last_name,first_name,pin\nQuaxworth,Zébédée,4321\nKim,Bo,\n");
  ASSERT_EQ(School({"import-roster", "5B", list.string()}).status, 0);
  // The pupil signs in at a desktop tutor on the class's folder.
  TutorSignsIn("5B", "Zebedee", "Quaxworth");
  ASSERT_EQ(FilesHolding("Quaxworth").size(), 2u);  // the list and the class file
  // And a save that died left a copy of the class file.
  fs::copy_file(school_ / "5B" / "studat.dat", school_ / "5B" / "STMP4a2b9c");

  const Ran exported = School({"export-pupil", "5B", "QUAXWORTH", "zebedee"});
  ASSERT_EQ(exported.status, 0) << exported.output;
  EXPECT_EQ(exported.output,
            "{\"class\":\"5B\",\"last\":\"Quaxworth\",\"first\":\"Zebedee\",\"shown\":\"Zébédée Quaxworth\","
            "\"topics\":[],\"history\":[]}\n");

  const Ran deleted = School({"delete-pupil", "5b", "Quaxworth", "Zébédée"});
  ASSERT_EQ(deleted.status, 0) << deleted.output;
  EXPECT_TRUE(Has(deleted, "the record in")) << deleted.output;
  EXPECT_TRUE(Has(deleted, "STMP4a2b9c"));
  EXPECT_TRUE(Has(deleted, "the place on the list"));
  EXPECT_EQ(FilesHolding("Quaxworth"), std::vector<std::string>{});
  EXPECT_EQ(FilesHolding("Zebedee"), std::vector<std::string>{});
  EXPECT_EQ(School({"delete-pupil", "5B", "Quaxworth", "Zebedee"}).status, 2);
  EXPECT_EQ(School({"export-pupil", "5B", "Quaxworth", "Zebedee"}).status, 2);
  EXPECT_TRUE(Has(School({"list"}), "list of 1"));
}

TEST_F(SchoolToolTest, ExportShowsEachPractisedTopic) {
  ASSERT_EQ(School({"add-class", "5B"}).status, 0);
  records::StudentRecord record = {};
  std::snprintf(record.lastName, sizeof record.lastName, "Lee");
  std::snprintf(record.firstName, sizeof record.firstName, "Ann");
  record.topicDate[0][1] = {2026, 9, 12};  // Adding Unlike Fractions
  record.topicTried[0][1] = 10;
  record.topicCorrect[0][1] = 7;
  record.topicDate[2][1] = {2027, 1, 1};  // Subtracting Mixed Numbers
  record.topicTried[2][1] = 5;
  record.topicCorrect[2][1] = 5;
  std::ofstream(school_ / "5B" / "studat.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(&record), sizeof record);
  const Ran ran = School({"export-pupil", "5B", "LEE", "ANN"});
  ASSERT_EQ(ran.status, 0) << ran.output;
  EXPECT_EQ(ran.output,
            "{\"class\":\"5B\",\"last\":\"Lee\",\"first\":\"Ann\",\"shown\":\"\",\"topics\":["
            "{\"index\":1,\"name\":\"Adding Unlike Fractions\",\"date\":\"2026-12-09\",\"tried\":10,\"correct\":7},"
            "{\"index\":9,\"name\":\"Subtracting Mixed Numbers\",\"date\":\"2027-01-01\",\"tried\":5,\"correct\":5}],"
            "\"history\":[]}\n");
}

// Two pupils' history in class 5B: Ann's answer of long ago and her
// Practice of today, and Bo's answer of today.
std::string HistoryOfTwo() {
  char today[32];
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  std::strftime(today, sizeof today, "%Y-%m-%dT%H:%M:%S+00:00", &parts);
  return std::string("time,last_name,first_name,topic,kind,problem,answer,right,mistake,tried,correct,percent\n") +
         "2020-01-06T09:00:00+00:00,LEE,Ann,0,answer,3/8+1/8,4/16,0,denominators-added,0,0,0\n" + today +
         ",LEE,Ann,0,practice,,,0,,10,7,70\n" + today + ",KIM,Bo,1,answer,1/2+1/4,3/4,1,,0,0,0\n";
}

TEST_F(SchoolToolTest, ThePupilsHistoryIsExportedPrunedAndErased) {
  ASSERT_EQ(School({"add-class", "5B"}).status, 0);
  ASSERT_EQ(School({"add-class", "6A"}).status, 0);
  std::ofstream(school_ / "5B" / "history.csv") << HistoryOfTwo();
  std::ofstream(school_ / "6A" / "history.csv") << HistoryOfTwo();

  const Ran exported = School({"export-pupil", "5B", "Lee", "ann"});
  ASSERT_EQ(exported.status, 0) << exported.output;
  EXPECT_TRUE(Has(exported,
                  "\"history\":[{\"time\":\"2020-01-06T09:00:00+00:00\",\"last_name\":\"LEE\","
                  "\"first_name\":\"Ann\",\"topic\":0,\"kind\":\"answer\",\"problem\":\"3/8+1/8\","
                  "\"answer\":\"4/16\",\"right\":0,\"mistake\":\"denominators-added\",\"tried\":null,"
                  "\"correct\":null,\"percent\":null},{"))
      << exported.output;
  EXPECT_TRUE(Has(exported,
                  "\"kind\":\"practice\",\"problem\":\"\",\"answer\":\"\",\"right\":null,\"mistake\":\"\","
                  "\"tried\":10,\"correct\":7,\"percent\":70}]}"));
  EXPECT_FALSE(Has(exported, "KIM"));

  for (const char* days : {"", "-3", "ten", "1000000"})
    EXPECT_EQ(School({"prune", "--older-than", days}).status, 2) << days;
  const Ran pruned = School({"prune", "--older-than", "400"});
  ASSERT_EQ(pruned.status, 0) << pruned.output;
  EXPECT_TRUE(Has(pruned, "class 5B: 1 lines pruned")) << pruned.output;
  EXPECT_TRUE(Has(pruned, "class 6A: 1 lines pruned"));
  EXPECT_EQ(FilesHolding("2020-01-06"), std::vector<std::string>{});
  EXPECT_EQ(FilesHolding("KIM,Bo").size(), 2u);

  const Ran deleted = School({"delete-pupil", "5B", "Lee", "Ann"});
  ASSERT_EQ(deleted.status, 0) << deleted.output;
  EXPECT_TRUE(Has(deleted, "1 lines of the history")) << deleted.output;
  const std::string left = test_support::ReadHostFile(school_ / "5B" / "history.csv");
  EXPECT_EQ(left.find("Ann"), std::string::npos) << left;
  EXPECT_NE(left.find("KIM,Bo"), std::string::npos);
  EXPECT_NE(test_support::ReadHostFile(school_ / "6A" / "history.csv").find("LEE,Ann"), std::string::npos);
}

TEST_F(SchoolToolTest, RemovingAClassWithPupils) {
  ASSERT_EQ(School({"add-class", "5B"}).status, 0);
  TutorSignsIn("5B", "Ann", "Lee");
  const Ran refused = School({"remove-class", "5B"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(Has(refused, "--delete-pupils")) << refused.output;
  EXPECT_TRUE(fs::exists(school_ / "5B" / "studat.dat"));
  const Ran removed = School({"remove-class", "5B", "--delete-pupils"});
  EXPECT_EQ(removed.status, 0) << removed.output;
  EXPECT_FALSE(fs::exists(school_ / "5B"));
  EXPECT_EQ(School({"code", "5B"}).status, 2);
}

TEST_F(SchoolToolTest, AClassLockNotHadIsAFailureNotBadInput) {
  ASSERT_EQ(School({"add-class", "5B"}).status, 0);
  test_support::LockHolder tutor(school_ / "5B" / "studat.lck");
  ASSERT_TRUE(tutor.Holding());
  ::setenv("CALCUVANE_LOCK_WAIT_MS", "200", 1);
  const Ran ran = School({"new-code", "5B"});
  ::unsetenv("CALCUVANE_LOCK_WAIT_MS");
  EXPECT_EQ(ran.status, 1);
  EXPECT_TRUE(Has(ran, "lock")) << ran.output;
}

TEST_F(SchoolToolTest, CommandLinesThatCannotBeUsed) {
  const std::vector<std::vector<std::string>> lines = {
      {"no-such-command"}, {"add-class"}, {"add-class", "5B", "6A"}, {"list", "--skip-bad"}, {}};
  for (const auto& words : lines) EXPECT_EQ(School(words).status, 2) << (words.empty() ? "" : words[0]);
  const fs::path output = work_ / "output.txt";
  test_support::ChildProgram noSchool({CALCUVANE_SCHOOL_PATH, "list"}, output.string());
  EXPECT_EQ(noSchool.Wait(), 2);
  test_support::ChildProgram missing({CALCUVANE_SCHOOL_PATH, "--school", (work_ / "none").string(), "list"});
  EXPECT_EQ(missing.Wait(), 1);
}

}  // namespace

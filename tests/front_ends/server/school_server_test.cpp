// The school's server on loopback: two classes, two teachers and an admin,
// the school kept with calcuvane-school while the server runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "child_program.h"
#include "history_lines.h"
#include "run_headless.h"
#include "server_fixture.h"

namespace server_test {
namespace {

namespace fs = std::filesystem;

// Runs the school's server as a child process over a folder that the calcuvane-school tool also
// works on, and checks what pupils, teachers and the admin get over HTTP. The fixture makes the
// classes and teachers; a test then imports lists where it needs them, calls StartServer, and may
// go on using the tool while the server runs. Pupils come in by a class code in this header,
// teachers and the admin by basic authentication. Results are read from three places: the answers,
// the files in the school's folder and the server's log.
constexpr char kCodeHeader[] = "X-Calcuvane-Class-Code";

// The status stays -1 until the tool has ended, so a Ran that was never filled cannot pass for
// success, which is 0.
struct Ran {
  int status = -1;
  std::string output;
};

// Each test gets a new school: alice assigned to 5B, bob to 6A. Neither class has a list yet, and
// until one is imported a save under any name is taken with the right class code.
class SchoolServerTest : public ::testing::Test {
 protected:
  SchoolServerTest() {
    fs::create_directories(school_);
    Tool({"add-class", "5B"});
    Tool({"add-class", "6A"});
    // The file ends in a newline but the tests sign in with "red kite", so the newline is not part
    // of the passphrase.
    Tool({"add-teacher", "alice", "--passphrase-file", Write("alice.pw", "red kite\n").string()});
    Tool({"add-teacher", "bob", "--passphrase-file", Write("bob.pw", "blue tit\n").string()});
    Tool({"assign", "alice", "5B"});
    Tool({"assign", "bob", "6A"});
  }

  // calcuvane-school on the school; its output (standard output and error).
  Ran Tool(std::vector<std::string> words) {
    // The program and its --school option go in front: {"code", "5B"} becomes the tool's path,
    // --school, the folder, code, 5B.
    words.insert(words.begin(), {CALCUVANE_SCHOOL_PATH, "--school", school_.string()});
    // Every run writes to this same file and reads it back before returning, so Tool, and Code
    // with it, must not be called from two threads at once.
    const std::string out = (work_.Path() / "tool.out").string();
    Ran ran;
    ran.status = test_support::ChildProgram(words, out).Wait();
    ran.output = test_support::ReadHostFile(out);
    return ran;
  }
  // Asks the tool anew at each call, so it gives the code in force at that moment; a test that
  // needs the old code after a new-code must have kept it.
  std::string Code(const char* className) {
    std::string code = Tool({"code", className}).output;
    while (!code.empty() && code.back() == '\n') code.pop_back();
    return code;
  }
  // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
  // file, so the text is complete before the path reaches a tool.
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(work_.Path() / name) << text;
    return work_.Path() / name;
  }
  // ASSERT needs a function that returns void, and its failure leaves only this function, not the
  // test that called it.
  void StartServer(ServerSettings settings = {}) {
    settings.school = true;
    server_ = std::make_unique<RunningServer>(school_, settings);
    ASSERT_TRUE(server_->Started()) << server_->Log();
  }

  // A pupil's save to a class, with the code given; the status.
  int SaveTo(const std::string& className, const std::string& code, const records::StudentRecord& record,
             httplib::Headers more = {}) {
    // A client for each call, so threads can save at the same time without sharing a connection.
    httplib::Client client = server_->Client();
    more.emplace(kCodeHeader, code);
    more.emplace("X-Calcuvane-Topics", "0");
    const std::string path = "/api/classes/" + className + "/pupils/" + record.lastName + "/" + record.firstName;
    const auto answer = client.Put(path, more, Body(record), "application/octet-stream");
    // No answer at all becomes -1, which fails the caller's comparison instead of reading a result
    // that is not there.
    return answer ? answer->status : -1;
  }
  // All the problems tried are right and all are in topic 0: Practised("PETRA", "QUILL", 6) is
  // exported as tried 6, correct 6. The first name comes first here, but the last name comes first
  // in the addresses.
  static records::StudentRecord Practised(const char* first, const char* last, std::int16_t tried) {
    records::StudentRecord record = Pupil(first, last);
    Practise(record, 0, tried, tried);
    return record;
  }

  // The order of these three matters: school_ is built from work_, and since members are destroyed
  // in reverse, the server's object goes before the directory it works in.
  test_support::TutorDirectory work_;
  fs::path school_ = work_.Path() / "school";
  std::unique_ptr<RunningServer> server_;
};

// Use this where a request may fail: -1 is no status that a test expects, while reading through an
// empty Result is undefined.
int Status(const httplib::Result& answer) { return answer ? answer->status : -1; }

TEST_F(SchoolServerTest, PupilsReachAClassByItsCodeAndItsList) {
  Write("5b.csv", "Surname;Forename\nSmith;Jon\nO'Brien;Seán\n");
  ASSERT_EQ(Tool({"import-roster", "5B", (work_.Path() / "5b.csv").string()}).status, 0);
  StartServer();
  httplib::Client client = server_->Client();
  EXPECT_EQ(client.Get("/api/status")->body, "{\"server\":\"calcuvane-server\",\"mode\":\"school\"}");
  EXPECT_EQ(client.Get("/api/classes")->body,
            "{\"classes\":[{\"name\":\"5B\",\"roster\":true},{\"name\":\"6A\",\"roster\":false}]}");
  const std::string code = Code("5B");
  // The one-class routes are not the school's; a class that is not there is 404 before its code.
  for (const char* path : {"/api/pupils/SMITH/JON", "/api/class.csv", "/class", "/api/classes/7C/roster",
                           "/api/classes/..%2e/roster", "/api/classes/ABCDEFGHIJKLMNOPQRSTU/roster"})
    EXPECT_EQ(Status(client.Get(path)), 404) << path;
  // %2F is an encoded slash, which would make the name "5B/6A"; that is a bad request, not a class
  // that was looked for and not found.
  EXPECT_EQ(Status(client.Get("/api/classes/5B%2F6A/roster")), 400);

  const auto none = client.Get("/api/classes/5B/roster");
  EXPECT_EQ(none->status, 401);
  EXPECT_EQ(none->body, "{\"error\":\"class-code\"}");
  EXPECT_FALSE(none->has_header("Retry-After")) << "no code at all is no wrong guess";
  // A real code, but another class's: it counts as a wrong guess, and Retry-After tells of the
  // wait it starts.
  const auto wrong = client.Get("/api/classes/5B/roster", {{kCodeHeader, Code("6A")}});
  EXPECT_EQ(wrong->status, 401);
  EXPECT_TRUE(wrong->has_header("Retry-After"));
  // Lets the wait from the wrong guess run out, so that the right code below is judged by itself.
  std::this_thread::sleep_for(std::chrono::milliseconds(3 * kDelayUnitMs));
  std::string lower = code;
  for (char& c : lower) c = static_cast<char>(std::tolower(c));
  // The class as 5b, the code in lower case and a blank before it must still be let in.
  const auto roster = client.Get("/api/classes/5b/roster", {{kCodeHeader, " " + lower}});
  ASSERT_EQ(Status(roster), 200);
  // "last" and "first" are the forms that saves are matched by: O'Brien, Seán becomes OBRIEN,
  // SEAN, without apostrophe or accent, while "shown" keeps the spelling of the file. The pupils
  // stand in the file's order, not the alphabet's.
  EXPECT_EQ(roster->body,
            "{\"pupils\":[{\"last\":\"SMITH\",\"first\":\"JON\",\"shown\":\"Jon Smith\"},"
            "{\"last\":\"OBRIEN\",\"first\":\"SEAN\",\"shown\":\"Seán O'Brien\"}]}");
  EXPECT_EQ(Status(client.Get("/api/classes/6A/roster", {{kCodeHeader, Code("6A")}})), 404) << "6A has no list";

  EXPECT_EQ(SaveTo("5B", code, Practised("SEAN", "OBRIEN", 3)), 204);
  EXPECT_EQ(SaveTo("5B", code, Practised("JANE", "DOE", 3)), 403);
  // Jon is on the list and the code is right, so only the record can be the cause of the 400:
  // topic 0 has two tries but its date is cleared.
  records::StudentRecord undated = Practised("JON", "SMITH", 2);
  undated.topicDate[0][0] = {};
  EXPECT_EQ(SaveTo("5B", code, undated), 400);
  const auto stored = StoredRecords(school_ / "5B");
  ASSERT_EQ(stored.size(), 1u) << "neither the pupil off the list nor the undated save";
  EXPECT_STREQ(stored[0].lastName, "OBRIEN");
}

TEST_F(SchoolServerTest, PupilsWithPinsAndTheWaitAfterFiveWrong) {
  // Ann has a PIN; Bo's field is empty, which means he needs none.
  Write("pins.csv", "last_name,first_name,pin\nLee,Ann,1234\nKim,Bo,\n");
  ASSERT_EQ(Tool({"import-roster", "6A", (work_.Path() / "pins.csv").string()}).status, 0);
  StartServer();
  const std::string code = Code("6A");
  const records::StudentRecord ann = Practised("ANN", "LEE", 4);
  // The class code is right, but for a pupil with a PIN it is not enough.
  EXPECT_EQ(SaveTo("6A", code, ann), 401);
  EXPECT_EQ(SaveTo("6A", code, ann, {{"X-Calcuvane-Pin", "1234"}}), 204);
  EXPECT_EQ(SaveTo("6A", code, Practised("BO", "KIM", 1)), 204) << "a pupil without a PIN";
  // All five wrong PINs are still answered 401; the wait shows from the next request on, where
  // even the right PIN gets 429. It belongs to the pupil and not to the address, as Bo's save from
  // the same computer goes through.
  for (int wrong = 0; wrong < 5; ++wrong) EXPECT_EQ(SaveTo("6A", code, ann, {{"X-Calcuvane-Pin", "0000"}}), 401);
  EXPECT_EQ(SaveTo("6A", code, ann, {{"X-Calcuvane-Pin", "1234"}}), 429) << "the pupil waits, whoever asks";
  EXPECT_EQ(SaveTo("6A", code, Practised("BO", "KIM", 2)), 204) << "the others do not";
}

TEST_F(SchoolServerTest, PupilsOfTwoClassesSavingTogetherLoseNothing) {
  StartServer();
  // Both codes are fetched before any thread starts, because Code runs the tool with its one
  // output file.
  const std::string codes[] = {Code("5B"), Code("6A")};
  constexpr int kPupilsEach = 6, kSaves = 8;
  std::atomic<int> refused{0};
  std::vector<std::thread> pupils;
  for (int p = 0; p < 2 * kPupilsEach; ++p) {
    // p is captured by value because the loop goes on changing it; what is captured by reference
    // outlives the threads, which are joined below.
    pupils.emplace_back([&, p] {
      // One letter for each thread, 'A' for 0 to 'L' for 11, so twelve pupils share a last name
      // and differ only in the first.
      const std::string first(1, static_cast<char>('A' + p));
      for (int s = 1; s <= kSaves; ++s) {
        // Even threads save to 5B and odd ones to 6A, so both classes are written at once. The
        // tries grow from 1 to 8, and a lost last save would leave a smaller number in the file.
        if (SaveTo(p % 2 ? "6A" : "5B", codes[p % 2], Practised(first.c_str(), "PUPIL", s)) != 204) ++refused;
      }
    });
  }
  for (std::thread& pupil : pupils) pupil.join();
  EXPECT_EQ(refused, 0);
  for (const char* className : {"5B", "6A"}) {
    const auto stored = StoredRecords(school_ / className);
    ASSERT_EQ(stored.size(), static_cast<std::size_t>(kPupilsEach)) << className;
    for (const records::StudentRecord& record : stored) {
      EXPECT_EQ(record.topicTried[0][0], kSaves) << className << " " << record.firstName;
      // The letter gives the thread's number back: 'D' is 3, which is odd, so that record must be
      // in 6A.
      EXPECT_EQ((record.firstName[0] - 'A') % 2, std::string(className) == "6A" ? 1 : 0) << "in its own class";
    }
  }
}

TEST_F(SchoolServerTest, ACodeChangedMidwayLosesNoSave) {
  StartServer();
  const std::string before = Code("5B");
  EXPECT_EQ(SaveTo("5B", before, Practised("MIA", "ROSS", 2)), 204);
  // The tool changes the code under the running server, which must take it up without a restart.
  ASSERT_EQ(Tool({"new-code", "5B"}).status, 0);
  const std::string after = Code("5B");
  ASSERT_NE(after, before);
  const records::StudentRecord later = Practised("MIA", "ROSS", 5);
  EXPECT_EQ(SaveTo("5B", before, later), 401) << "seen at the next request";
  // The old code counted as a wrong guess, so its wait has to pass before the new one is tried.
  std::this_thread::sleep_for(std::chrono::milliseconds(3 * kDelayUnitMs));
  EXPECT_EQ(SaveTo("5B", after, later), 204) << "the page sends it again with the new code";
  const auto stored = StoredRecords(school_ / "5B");
  ASSERT_EQ(stored.size(), 1u);
  // Five shows that the second save arrived, and that it replaced the first one's two tries: added
  // together they would be seven.
  EXPECT_EQ(stored[0].topicTried[0][0], 5);
}

TEST_F(SchoolServerTest, TeachersReachTheirOwnClassesOnly) {
  ServerSettings settings;
  settings.adminPassphrase = "head office";
  StartServer(settings);
  // Puts Zoe in 6A first, so that the addresses below name a pupil who is there and the 403 is
  // about the teacher alone.
  EXPECT_EQ(SaveTo("6A", Code("6A"), Practised("ZOE", "PARK", 3)), 204);
  httplib::Client alice = server_->Client(), bob = server_->Client(), admin = server_->Client();
  alice.set_basic_auth("alice", "red kite");
  // Added as "bob" and signed in as "Bob": the case of a teacher's name does not count.
  bob.set_basic_auth("Bob", "blue tit");
  admin.set_basic_auth("admin", "head office");
  const auto mine = alice.Get("/classes");
  ASSERT_EQ(Status(mine), 200);
  EXPECT_NE(mine->body.find("5B"), std::string::npos);
  EXPECT_EQ(mine->body.find("6A"), std::string::npos) << "another's class never shows";
  EXPECT_NE(alice.Get("/classes/5B")->body.find(Code("5B")), std::string::npos) << "the class view shows its code";
  for (const char* path : {"/classes/6A", "/api/classes/6A/class.csv", "/api/classes/6A/studat.dat",
                           "/api/classes/6A/pupils/PARK/ZOE/export"})
    EXPECT_EQ(Status(alice.Get(path)), 403) << path;
  EXPECT_EQ(Status(bob.Get("/api/classes/6A/studat.dat")), 200);
  // The class file is the records one after another with nothing around them, so one pupil makes
  // it exactly one record long.
  EXPECT_EQ(bob.Get("/api/classes/6A/studat.dat")->body.size(), sizeof(records::StudentRecord));
  // The admin is assigned to no class and still reaches both; 5B has no saved record yet and
  // answers 200 all the same.
  EXPECT_EQ(Status(admin.Get("/api/classes/5B/class.csv")), 200);
  EXPECT_EQ(Status(admin.Get("/api/classes/6A/class.csv")), 200);

  httplib::Client nobody = server_->Client(), guesser = server_->Client();
  // The passphrase is alice's own, so it is the name that is refused.
  nobody.set_basic_auth("carol", "red kite");
  EXPECT_EQ(Status(nobody.Get("/classes")), 401) << "an unknown teacher";
  EXPECT_EQ(Status(server_->Client().Get("/classes")), 401);
  // Lets the wait after carol's attempt pass, so that the next refusal is for the passphrase
  // itself.
  std::this_thread::sleep_for(std::chrono::milliseconds(3 * kDelayUnitMs));
  // Bob's passphrase under alice's name: being right for some teacher is not enough.
  guesser.set_basic_auth("alice", "blue tit");
  EXPECT_EQ(Status(guesser.Get("/classes")), 401);
}

TEST_F(SchoolServerTest, ATeacherReplacesTheListAndEachChangeIsLogged) {
  Write("5b.csv", "last_name,first_name\nSmith,Jon\n");
  ASSERT_EQ(Tool({"import-roster", "5B", (work_.Path() / "5b.csv").string()}).status, 0);
  StartServer();
  httplib::Client alice = server_->Client();
  alice.set_basic_auth("alice", "red kite");
  const auto replaced =
      alice.Put("/api/classes/5B/roster", "last_name,first_name\nSmith,Jon\nDe la Cruz,María\n", "text/csv");
  ASSERT_EQ(Status(replaced), 200) << (replaced ? replaced->body : "");
  // The counts compare the new list with the old: Jon Smith is on both, so kept; María is new, so
  // added; nobody is missing from the new one.
  EXPECT_EQ(replaced->body, "{\"added\":1,\"kept\":1,\"takenOff\":0}");
  // Digits in a name refuse the list, and the message gives the line of the file with the header
  // counted: header 1, Smith 2, R2D2 3.
  const auto refused = alice.Put("/api/classes/5B/roster", "last_name,first_name\nSmith,Jon\nR2D2,Unit\n", "text/csv");
  ASSERT_EQ(Status(refused), 400);
  EXPECT_NE(refused->body.find("line 3"), std::string::npos) << refused->body;
  // 2 << 20 is 2,097,152 bytes, 2 MiB, which is over the limit for a list.
  EXPECT_EQ(Status(alice.Put("/api/classes/5B/roster", std::string(2 << 20, 'a'), "text/csv")), 413);
  // 8192 bytes are a small part of the 2 MiB above, yet already too many for a pupil's record.
  EXPECT_EQ(Status(server_->Client().Put("/api/classes/5B/pupils/SMITH/JON",
                                         {{kCodeHeader, Code("5B")}, {"X-Calcuvane-Topics", "0"}},
                                         std::string(8192, 'x'), "application/octet-stream")),
            413)
      << "the pupils' routes keep their small limit";
  // "De la Cruz, María" is matched as DELACRUZ, MARIA, without blanks or accent. The save also
  // shows that the refused list changed nothing, since she was not on it.
  EXPECT_EQ(SaveTo("5B", Code("5B"), Practised("MARIA", "DELACRUZ", 2)), 204) << "on the list now";

  // The pupils' own folders: a OneRoster class list, by the tool while the server runs.
  const fs::path folder = work_.Path() / "oneroster";
  fs::create_directory(folder);
  // The three files are tied by their ids: enrollment e1 puts user u1, Ann Lee, into class c1,
  // whose classCode is 6A. The title is not the school's name for the class.
  std::ofstream(folder / "classes.csv") << "sourcedId,status,title,classCode\nc1,active,Year 6 Amber,6A\n";
  std::ofstream(folder / "users.csv") << "sourcedId,status,givenName,familyName\nu1,active,Ann,Lee\n";
  std::ofstream(folder / "enrollments.csv") << "sourcedId,status,classSourcedId,userSourcedId,role\n"
                                               "e1,active,c1,u1,student\n";
  ASSERT_EQ(Tool({"import-roster", "6A", folder.string()}).status, 0);
  // The running server follows the new list at once: Ann may save, and Zoe, whom a class without a
  // list would take, is refused.
  EXPECT_EQ(SaveTo("6A", Code("6A"), Practised("ANN", "LEE", 1)), 204);
  EXPECT_EQ(SaveTo("6A", Code("6A"), Practised("ZOE", "PARK", 1)), 403);

  const std::string log = server_->Log();
  EXPECT_NE(log.find("teacher alice: replaced the list of class 5B: added 1, kept 1, taken off 0"), std::string::npos)
      << log;
  // Names are looked for as stored and as typed, and a passphrase too; the log may tell who
  // changed which class and how many pupils, but not which pupils.
  for (const char* name : {"SMITH", "DELACRUZ", "MARIA", "Smith", "LEE", "PARK", "red kite"})
    EXPECT_EQ(log.find(name), std::string::npos) << name << " in the log:\n" << log;
}

// Every file under the folder that holds the text.
std::vector<fs::path> FilesHolding(const fs::path& folder, const std::string& text) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::string bytes = test_support::ReadHostFile(entry.path());
    // The contents are turned to capitals before the search, so the text must be given in
    // capitals, and "Quill" in a list is found as well as "QUILL" in a record. The cast is needed
    // because toupper is undefined for negative values, which the bytes of accented letters can
    // be.
    for (char& c : bytes) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (bytes.find(text) != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

TEST_F(SchoolServerTest, ExportThenDeleteAPupilLeavesNoFileWithTheName) {
  Write("5b.csv", "last_name,first_name\nQuill,Petra\nSmith,Jon\n");
  ASSERT_EQ(Tool({"import-roster", "5B", (work_.Path() / "5b.csv").string()}).status, 0);
  StartServer();
  EXPECT_EQ(SaveTo("5B", Code("5B"), Practised("PETRA", "QUILL", 6)), 204);
  EXPECT_EQ(SaveTo("5B", Code("5B"), Practised("JON", "SMITH", 2)), 204);
  // A damaged copy that holds the name, as a tutor that died may leave.
  const std::string file = test_support::ReadHostFile(school_ / "5B" / "studat.dat");
  // Ten bytes short, the copy is no longer a whole number of records, and the erasing must reach
  // it even so.
  std::ofstream(school_ / "5B" / "studat.dat.damaged-20260501-101010") << file.substr(0, file.size() - 10);
  // One line for each pupil, so that the export and the delete can each be seen to leave Jon's
  // line alone.
  std::ofstream(school_ / "5B" / "history.csv")
      << "time,last_name,first_name,topic,kind,problem,answer,right,mistake,tried,correct,percent\n"
         "2026-05-01T10:00:00+00:00,QUILL,PETRA,0,practice,,,,,6,6,100\n"
         "2026-05-01T10:05:00+00:00,SMITH,JON,1,practice,,,,,2,2,100\n";
  httplib::Client alice = server_->Client();
  alice.set_basic_auth("alice", "red kite");
  // The name is given as Quill/Petra and answered as QUILL, PETRA; the case in the address does
  // not count.
  const auto exported = alice.Get("/api/classes/5B/pupils/Quill/Petra/export");
  ASSERT_EQ(Status(exported), 200);
  // rfind with position 0 looks at the start of the text only, so this asks whether the body
  // begins with these words.
  EXPECT_EQ(exported->body.rfind("{\"class\":\"5B\",\"last\":\"QUILL\",\"first\":\"PETRA\",\"shown\":\"Petra Quill\","
                                 "\"topics\":[{\"index\":0,",
                                 0),
            0u)
      << exported->body;
  // The bracket straight after topic 0's counts shows that the topics end there, without the ones
  // she never practised.
  EXPECT_NE(exported->body.find("\"tried\":6,\"correct\":6}],\"history\":[{\"time\":\"2026-05-01T10:00:00+00:00\""),
            std::string::npos)
      << exported->body;
  EXPECT_EQ(exported->body.find("SMITH"), std::string::npos) << "only the pupil's own lines";

  ASSERT_EQ(Status(alice.Delete("/api/classes/5B/pupils/QUILL/PETRA")), 200);
  // Covers everything kept in the school's folder: the list, the class file, its damaged copy and
  // the history.
  EXPECT_EQ(FilesHolding(school_, "QUILL"), std::vector<fs::path>{});
  EXPECT_EQ(Status(alice.Delete("/api/classes/5B/pupils/QUILL/PETRA")), 404) << "nothing is left to erase";
  EXPECT_EQ(StoredRecords(school_ / "5B").size(), 1u) << "the others stay";
  EXPECT_NE(test_support::ReadHostFile(school_ / "5B" / "history.csv").find("SMITH,JON"), std::string::npos)
      << "and their history";
  EXPECT_EQ(SaveTo("5B", Code("5B"), Practised("PETRA", "QUILL", 1)), 403) << "off the list now";
  // The erasing is logged with the teacher's name, but the pupil's must not follow it.
  EXPECT_NE(server_->Log().find("teacher alice: erased pupil "), std::string::npos);
  EXPECT_EQ(server_->Log().find("QUILL"), std::string::npos);
}

TEST_F(SchoolServerTest, ADesktopTutorOnTheClassFolderAndTheServerLoseNothing) {
  // The tutor runs with the class folder as its own directory, so its PAK folder has to be there
  // before it starts.
  fs::copy(test_support::BuildPakPath(), school_ / "5B" / "PAK", fs::copy_options::recursive);
  StartServer();
  const std::string code = Code("5B");
  std::atomic<bool> tutorDone{false};
  std::thread desk([&] {
    const std::vector<std::string> argv = {test_support::HeadlessRunnerPath().string(),
                                           "--dir",
                                           (school_ / "5B").string(),
                                           "--start",
                                           "2026-03-02 10:00:00",
                                           "--keys",
                                           "1Desk{enter}Tutor{enter}A1C0{enter}0{enter}n{esc}{space}DD5y"};
    // EXPECT and not ASSERT: a failed ASSERT would leave the lambda before tutorDone is set, and
    // the loop below would never end.
    EXPECT_EQ(test_support::ChildProgram(argv).Wait(), 0);
    tutorDone = true;
  });
  int saves = 0;
  while (!tutorDone || saves < 20) EXPECT_EQ(SaveTo("5B", code, Practised("WEB", "PUPIL", ++saves)), 204);
  desk.join();
  const auto stored = StoredRecords(school_ / "5B");
  ASSERT_EQ(stored.size(), 2u);
  // Either writer may have added its pupil first, so the places are worked out and not assumed.
  const bool webFirst = std::string(stored[0].firstName) == "WEB";
  EXPECT_EQ(stored[webFirst ? 0 : 1].topicTried[0][0], saves);
  EXPECT_STREQ(stored[webFirst ? 1 : 0].firstName, "Desk");
}

TEST_F(SchoolServerTest, AnAdminPassphraseThatCannotBeUsedRefusesTheStart) {
  // A file with only a newline holds an empty passphrase; the second case is a file that does not
  // exist.
  const fs::path empty = Write("empty.pw", "\n");
  for (const std::string& file : {empty.string(), (work_.Path() / "missing.pw").string()}) {
    const std::string out = (work_.Path() / "server.out").string();
    // The shell sends standard error to the output file, and exec puts the server in the shell's
    // place, so Wait gives the server's own status. The second "sh" is only the script's $0; the
    // words after it become "$@".
    const std::vector<std::string> argv = {
        "/bin/sh",  "-c",          "exec \"$@\" 2>&1",        "sh", CALCUVANE_SERVER_PATH, "--school", school_.string(),
        "--listen", "127.0.0.1:0", "--admin-passphrase-file", file};
    test_support::ChildProgram server(argv, out);
    EXPECT_EQ(server.Wait(), 1) << file;
    EXPECT_NE(test_support::ReadHostFile(out).find("calcuvane-server: --admin-passphrase-file"), std::string::npos)
        << test_support::ReadHostFile(out);
  }
}

// A school's history: each pupil posts to the class's history, let in as for the record's save.
class SchoolHistoryTest : public SchoolServerTest {
 protected:
  // The names come as they stand in the address, last name first: "LEE/ANN". As in SaveTo, -1
  // means that no answer came.
  int PostTo(const std::string& className, const std::string& names, const std::string& body,
             httplib::Headers headers) {
    const auto answer = server_->Client().Post(("/api/classes/" + className + "/pupils/" + names + "/history").c_str(),
                                               headers, body, "text/csv");
    return answer ? answer->status : -1;
  }
  // A class that has had no history yet has no file, and reads as "" here.
  std::string History(const char* className) {
    const fs::path file = school_ / className / "history.csv";
    return fs::exists(file) ? test_support::ReadHostFile(file) : "";
  }
  // Taken once for each test, so that lines built at different moments have times that agree with
  // each other.
  const std::time_t now_ = std::time(nullptr);
};

TEST_F(SchoolHistoryTest, APupilsLinesAreKeptOnceAndARefusedPostWritesNothing) {
  Write("5b.csv", "last_name,first_name,pin\nLee,Ann,1234\nKim,Bo,\n");
  ASSERT_EQ(Tool({"import-roster", "5B", (work_.Path() / "5b.csv").string()}).status, 0);
  StartServer();
  const std::string code = Code("5B");
  const std::string lines = Answer(now_ - 90, "LEE", "ANN", 0, "1/8+3/8", "4/16", "denominators-added") +
                            Practice(now_ - 60, "LEE", "ANN", 0, 4, 2);
  const httplib::Headers ann = {{kCodeHeader, code}, {"X-Calcuvane-Pin", "1234"}};
  ASSERT_EQ(PostTo("5B", "LEE/ANN", lines, ann), 204);
  // The same lines again, this time under a header line: the header is accepted, and lines already
  // kept are not added twice.
  ASSERT_EQ(PostTo("5B", "LEE/ANN", std::string(history::kHeader) + "\n" + lines, ann), 204) << "a resend";
  const std::string kept = std::string(history::kHeader) + "\n" + lines;
  EXPECT_EQ(History("5B"), kept) << "each line once";
  EXPECT_EQ(PostTo("5B", "KIM/BO", Practice(now_, "KIM", "BO", 1, 2, 2), {{kCodeHeader, code}}), 204)
      << "a pupil without a PIN";
  const std::string withBo = History("5B");

  // Each row has one thing wrong and the rest in order, so its status can only come from that.
  // 70000 bytes are over 64 KiB, which is 65536. The other class's code stands last because it is
  // a wrong guess, and the wait it starts could reach a row after it.
  const struct {
    const char* what;
    const char* className;
    const char* names;
    std::string body;
    httplib::Headers headers;
    int status;
  } refused[] = {
      {"no PIN", "5B", "LEE/ANN", lines, {{kCodeHeader, code}}, 401},
      {"a wrong PIN", "5B", "LEE/ANN", lines, {{kCodeHeader, code}, {"X-Calcuvane-Pin", "4321"}}, 401},
      {"a name off the list", "5B", "DOE/JANE", Practice(now_, "DOE", "JANE", 0, 2, 2), {{kCodeHeader, code}}, 403},
      {"another pupil's line", "5B", "KIM/BO", Practice(now_, "LEE", "ANN", 0, 9, 9), {{kCodeHeader, code}}, 400},
      {"over 64 KiB", "5B", "KIM/BO", std::string(70000, 'x'), {{kCodeHeader, code}}, 413},
      {"a class not there", "7C", "KIM/BO", Practice(now_, "KIM", "BO", 0, 2, 2), {{kCodeHeader, code}}, 404},
      {"no code", "5B", "KIM/BO", Practice(now_, "KIM", "BO", 0, 2, 2), {}, 401},
      {"another class's code", "5B", "KIM/BO", Practice(now_, "KIM", "BO", 0, 2, 2), {{kCodeHeader, Code("6A")}}, 401},
  };
  for (const auto& post : refused)
    EXPECT_EQ(PostTo(post.className, post.names, post.body, post.headers), post.status) << post.what;
  EXPECT_EQ(History("5B"), withBo) << "nothing of a refused post";
  // 6A's code was given for a post to 5B; the lines must not end up in the code's own class
  // either.
  EXPECT_EQ(History("6A"), "");
  const std::string log = server_->Log();
  EXPECT_EQ(log.find("LEE"), std::string::npos) << log;
}

TEST_F(SchoolHistoryTest, TheTeachersDashboardPupilsPagesAndCsvAreTheirClassesOnly) {
  ServerSettings settings;
  settings.adminPassphrase = "head office";
  StartServer(settings);
  const std::string code = Code("5B");
  records::StudentRecord ann = Practised("ANN", "LEE", 10);
  // Practised again with 6 of 10 right, to match the later Practice posted below.
  Practise(ann, 0, 10, 6);
  ASSERT_EQ(SaveTo("5B", code, ann), 204);
  ASSERT_EQ(SaveTo("5B", code, Practised("BO", "KIM", 5)), 204);
  // Three lines: a missed answer, then a Practice with 5 of 10 right and, an hour later, one with
  // 6 of 10. At 50 and 60 percent, both are under 80, which puts Ann on the help list.
  ASSERT_EQ(PostTo("5B", "LEE/ANN",
                   Answer(now_ - 7300, "LEE", "ANN", 0, "1/8+3/8", "4/16", "denominators-added") +
                       Practice(now_ - 7200, "LEE", "ANN", 0, 10, 5) + Practice(now_ - 3600, "LEE", "ANN", 0, 10, 6),
                   {{kCodeHeader, code}}),
            204);
  ASSERT_EQ(PostTo("5B", "KIM/BO", Practice(now_ - 60, "KIM", "BO", 0, 5, 5), {{kCodeHeader, code}}), 204);

  httplib::Client alice = server_->Client(), bob = server_->Client(), admin = server_->Client();
  alice.set_basic_auth("alice", "red kite");
  bob.set_basic_auth("bob", "blue tit");
  admin.set_basic_auth("admin", "head office");
  const auto dashboard = alice.Get("/classes/5b?range=all");
  ASSERT_EQ(Status(dashboard), 200);
  const std::string& page = dashboard->body;
  EXPECT_NE(page.find(code), std::string::npos) << "the class's code stays shown";
  const std::size_t help = page.find("<h2 id=\"help\">");
  ASSERT_NE(help, std::string::npos) << page;
  // Cuts out the help section alone, since Bo, with 5 of 5 right, may stand elsewhere on the page
  // but not here.
  const std::string helpList = page.substr(help, page.find("</section>", help) - help);
  EXPECT_NE(helpList.find(std::string("LEE, ANN</a>: under 80 twice running in ") + records::TopicName(0)),
            std::string::npos)
      << helpList;
  EXPECT_EQ(helpList.find("KIM, BO"), std::string::npos) << helpList;
  for (const char* link : {"href=\"/classes/5B/pupils/LEE/ANN\"", "href=\"/classes/5B?range=week\"",
                           "href=\"/api/classes/5B/history.csv\"", "href=\"/api/classes/5B/class.csv\""})
    EXPECT_NE(page.find(link), std::string::npos) << link;
  EXPECT_EQ(page.find("\"/api/history.csv\""), std::string::npos) << "no one-class address";
  EXPECT_EQ(dashboard->get_header_value("Cache-Control"), "no-store");

  const auto pupil = alice.Get("/classes/5B/pupils/LEE/ANN?range=all");
  ASSERT_EQ(Status(pupil), 200);
  // Matches the title of a point in the chart, such as ": 60%". Ann has three history lines but
  // only two are Practices, so two points are expected.
  const std::regex point(R"(: \d+%</title></path>)");
  EXPECT_EQ(std::distance(std::sregex_iterator(pupil->body.begin(), pupil->body.end(), point), std::sregex_iterator()),
            2)
      << "a point each Practice";
  EXPECT_NE(pupil->body.find("4/16"), std::string::npos) << "the answer missed, as typed";
  EXPECT_NE(pupil->body.find("href=\"/classes/5B\""), std::string::npos) << "back to the class";
  EXPECT_EQ(Status(alice.Get("/classes/5B/pupils/NOBODY/HERE")), 404);

  for (const char* path : {"/classes/5B", "/classes/5B/pupils/LEE/ANN", "/api/classes/5B/history.csv"}) {
    EXPECT_EQ(Status(bob.Get(path)), 403) << "another's class: " << path;
    EXPECT_EQ(Status(server_->Client().Get(path)), 401) << "nobody signed in: " << path;
  }
  // Alice is not a teacher of 7C either, but a class that does not exist is 404 before that
  // question comes up.
  EXPECT_EQ(Status(alice.Get("/classes/7C/pupils/LEE/ANN")), 404);
  const std::string log = server_->Log();
  EXPECT_EQ(log.find("LEE"), std::string::npos) << "a pupil's page is logged by its digest:\n" << log;

  const auto csv = admin.Get("/api/classes/5b/history.csv");
  ASSERT_EQ(Status(csv), 200);
  char day[16];
  std::tm local{};
  std::strftime(day, sizeof day, "%Y-%m-%d", ::localtime_r(&now_, &local));
  // Asked for as 5b, the file is named with the class's own 5B and the local date.
  EXPECT_EQ(csv->get_header_value("Content-Disposition"),
            std::string("attachment; filename=\"5B-history-") + day + ".csv\"");
  const fs::path saved = Write("history.csv", csv->body);
  // The check script prints the last Practice of each pupil and topic: Ann's 6 of 10 is 60
  // percent, and her earlier 5 of 10 is gone.
  EXPECT_EQ(OutputOf("python3 '" CALCUVANE_HISTORY_CHECK "' '" + saved.string() + "' 2>&1"),
            "KIM,BO,0,5,5,100\nLEE,ANN,0,10,6,60\n")
      << "the last Practices, as the records keep them";
}

TEST_F(SchoolHistoryTest, TheNightlyPruneCoversEveryClass) {
  const std::string recent = Practice(now_ - 86400, "LEE", "ANN", 0, 10, 9);
  for (const char* className : {"5B", "6A"})
    std::ofstream(school_ / className / "history.csv") << history::kHeader << "\n"
                                                       << Practice(now_ - 40 * 86400, "LEE", "ANN", 0, 10, 5) << recent;
  ServerSettings settings;
  settings.arguments = {"--keep-history-days", "30"};
  ::setenv("CALCUVANE_PRUNE_EVERY_MS", "50", 1);
  // The server takes its copy of the environment when it starts, so the short period is set just
  // around this call and does not reach later tests.
  StartServer(settings);
  ::unsetenv("CALCUVANE_PRUNE_EVERY_MS");
  const std::string want = std::string(history::kHeader) + "\n" + recent;
  // Waits up to 200 times 20 ms, four seconds, and stops as soon as both classes are pruned.
  for (int tries = 0; tries < 200 && (History("5B") != want || History("6A") != want); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(History("5B"), want);
  EXPECT_EQ(History("6A"), want);
}

// The high-water mark of the server's memory, in KiB.
long PeakKib(int pid) {
  // Linux gives the mark in a line such as "VmHWM:   51200 kB": substr(6) drops the label, and
  // stol skips the blanks and stops at the unit. -1 means there was no such line.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

TEST_F(SchoolServerTest, TwoHundredWrongPassphrasesAtOnceLeaveOthersAnswered) {
  ServerSettings settings;
  settings.arguments = {"--connections-per-address", "1000"};  // all of them from this one address
  StartServer(settings);
  // The mark never falls, so it is read before the guesses, and the difference later is what they
  // added.
  const long idle = PeakKib(server_->Program().Pid());
  std::vector<std::thread> guessers;
  std::atomic<int> answered{0};
  for (int g = 0; g < 200; ++g) {
    guessers.emplace_back([&, g] {
      httplib::Client client = server_->Client();
      // Odd threads guess at alice, even ones at teachers who do not exist, so both kinds of
      // refusal are under load.
      client.set_basic_auth(g % 2 ? "alice" : "t" + std::to_string(g), "guess " + std::to_string(g));
      // Any answer counts, whatever its status; what must not happen is a connection left without
      // one.
      if (client.Get("/classes")) ++answered;
    });
  }
  const std::string code = Code("5B");
  EXPECT_EQ(SaveTo("5B", code, Practised("AMY", "FOX", 1)), 204) << "a pupil is answered meanwhile";
  for (std::thread& guesser : guessers) guesser.join();
  EXPECT_EQ(answered, 200);
  // Each check of a passphrase takes Argon2id's 64 MiB; only so many run at once.
  const long checks = 2 * static_cast<long>(std::max(1u, std::thread::hardware_concurrency()));
  // With 4 cores checks is 8, and the limit (64 + 8 * 65) * 1024 = 598,016 KiB, or 584 MiB: 65 MiB
  // for each check and 64 for the rest. All 200 at once would take 12,800 MiB. max covers
  // hardware_concurrency giving 0 when it does not know.
  EXPECT_LT(PeakKib(server_->Program().Pid()) - idle, (64 + checks * 65) * 1024L);
  httplib::Client alice = server_->Client();
  alice.set_basic_auth("alice", "red kite");
  // A hundred of the guesses were made under alice's name, so a much longer wait is left here than
  // after a single wrong one.
  std::this_thread::sleep_for(std::chrono::milliseconds(40 * kDelayUnitMs));
  EXPECT_EQ(Status(alice.Get("/classes")), 200) << "the teacher still comes in";
}

}  // namespace
}  // namespace server_test

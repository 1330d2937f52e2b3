// The class server on loopback: what pupils' pages may ask and send, what
// only the teacher sees, the passphrase and its growing wait, TLS, the
// page's files, and a clean stop.
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "run_headless.h"
#include "server_fixture.h"

namespace server_test {
namespace {

// One row of the refusal table: what to send and the status it must get. The "-" in topics leaves
// the header out altogether, which is a different request from sending the header empty.
struct Request {
  const char* method;
  std::string path;
  std::string topics;  // "-": no header
  std::string body;
  int status;
};

// The valid record that the tests here build on. Its 10 tried and 8 right on topic 0 matter to the
// spoilt cases: 11 right is refused only because it is more than the 10 tried.
records::StudentRecord Ann() {
  records::StudentRecord ann = Pupil("Ann", "Lee");
  Practise(ann, 0, 10, 8);
  return ann;
}

// Starts from a valid record and lets spoil break one field, so a refusal can only come from that
// field. A plain function pointer is enough, as the lambdas passed in capture nothing.
std::string Spoilt(void (*spoil)(records::StudentRecord&)) {
  records::StudentRecord record = Ann();
  spoil(record);
  return Body(record);
}

// Any method but GET goes out as a PUT. The result is empty when no answer came, so callers check
// it before they read the status.
httplib::Result Send(httplib::Client& client, const Request& r) {
  httplib::Headers headers;
  if (r.topics != "-") headers.emplace("X-Calcuvane-Topics", r.topics);
  if (std::string(r.method) == "GET") return client.Get(r.path.c_str(), headers);
  return client.Put(r.path.c_str(), headers, r.body, "application/octet-stream");
}

ServerSettings WithPassphrase(const std::string& passphrase, bool tls = false) {
  ServerSettings settings;
  settings.passphrase = passphrase;
  settings.tls = tls;
  return settings;
}

class ClassServerTest : public ::testing::Test {
 protected:
  test_support::TutorDirectory folder_;
};

// No passphrase is set here, so the teacher's addresses answer 403 rather than asking for one as
// they do in the passphrase test.
TEST_F(ClassServerTest, BadInputIsRefusedWithAReasonAndNeverShowsAnotherPupil) {
  RunningServer server(folder_.Path());
  ASSERT_TRUE(server.Started()) << server.Log();
  httplib::Client client = server.Client();
  // Saved first, so that there is another pupil's record in the file for a bad request to show.
  // The loop below looks for this name in each answer.
  records::StudentRecord secret = Pupil("Secretname", "Other");
  Practise(secret, 3, 7, 7);
  ASSERT_EQ(Save(client, secret, "3"), 204);

  const std::string good = Body(Ann());
  const std::string sixteen(16, 'A');
  // A well-formed name that is not stored gets 404, a malformed one 400. The paths cover a missing
  // or extra part, dots, encoded slashes and backslashes, sixteen letters, and characters that are
  // not plain letters. The bodies are a byte or more out in length, or far too long (413). Topics
  // run from 0 to 9, so "10" is one past the end. A valid record sent under another pupil's path
  // is refused too: Ann's body may not be saved as Bob.
  const Request cases[] = {
      {"GET", "/api/pupils/Lee/Ann", "-", "", 404},
      {"GET", "/api/pupils/Lee", "-", "", 400},
      {"GET", "/api/pupils/Lee/Ann/More", "-", "", 400},
      {"GET", "/api/pupils/../Other", "-", "", 400},
      {"GET", "/api/pupils/Other/..", "-", "", 400},
      {"GET", "/api/pupils/Lee%2FAnn/Other", "-", "", 400},
      {"GET", "/api/pupils/Other%2fSecretname", "-", "", 400},
      {"GET", "/api/pupils/Lee%5CAnn/x", "-", "", 400},
      {"GET", "/api/pupils/" + sixteen + "/Ann", "-", "", 400},
      {"GET", "/api/pupils/Lee/" + sixteen, "-", "", 400},
      {"GET", "/api/pupils/Le3/Ann", "-", "", 400},
      {"GET", "/api/pupils/L%C3%A9e/Ann", "-", "", 400},
      {"GET", "/api/pupils/Lee%20/Ann", "-", "", 400},
      {"GET", "/api/pupils//Ann", "-", "", 400},
      {"PUT", "/api/pupils/Lee/Ann", "0", good.substr(0, 159), 400},
      {"PUT", "/api/pupils/Lee/Ann", "0", good + "x", 400},
      {"PUT", "/api/pupils/Lee/Ann", "0", "", 400},
      {"PUT", "/api/pupils/Lee/Ann", "0", std::string(5000, 'x'), 413},
      {"PUT", "/api/pupils/Lee/Ann", "10", good, 400},
      {"PUT", "/api/pupils/Lee/Ann", "0,,4", good, 400},
      {"PUT", "/api/pupils/Lee/Ann", "one", good, 400},
      {"PUT", "/api/pupils/Lee/Bob", "0", good, 400},
      {"PUT", "/api/pupils/Other/Secretname", "0,3", good, 400},
      {"PUT", "/api/pupils/Lee/Ann", "0", Spoilt([](records::StudentRecord& r) { r.topicTried[0][0] = -1; }), 400},
      {"PUT", "/api/pupils/Lee/Ann", "0", Spoilt([](records::StudentRecord& r) { r.topicCorrect[0][0] = 11; }), 400},
      {"PUT", "/api/pupils/Lee/Ann", "0", Spoilt([](records::StudentRecord& r) { r.topicDate[0][0].month = 13; }), 400},
      {"PUT", "/api/pupils/Lee/Ann", "0", Spoilt([](records::StudentRecord& r) { std::memset(r.lastName, 'L', 16); }),
       400},
      {"PUT", "/api/pupils/Lee/Ann", "0", Spoilt([](records::StudentRecord& r) { r.firstName[1] = '1'; }), 400},
      {"GET", "/api/class.csv", "-", "", 403},
      {"GET", "/api/studat.dat", "-", "", 403},
      {"GET", "/class", "-", "", 403},
      {"GET", "/api/other", "-", "", 404},
      {"GET", "/../studat.dat", "-", "", 404},
      {"GET", "/studat.dat", "-", "", 404},
  };
  for (const Request& c : cases) {
    const httplib::Result answer = Send(client, c);
    ASSERT_TRUE(answer) << c.method << " " << c.path;
    EXPECT_EQ(answer->status, c.status) << c.method << " " << c.path << " topics " << c.topics << ": " << answer->body;
    // Two of the paths contain this name themselves, so an answer that merely repeated the path it
    // was asked for would fail here as well.
    EXPECT_EQ(answer->body.find("Secretname"), std::string::npos) << c.path;
    if (c.status == 400) {
      EXPECT_FALSE(answer->body.empty()) << c.path << ": a reason";
      // The first newline must be the last byte. An empty body would pass this line, since size()
      // - 1 wraps round to npos, which is also what find gives; the check above is what catches
      // it.
      EXPECT_EQ(answer->body.find('\n'), answer->body.size() - 1) << c.path << ": one line";
    }
  }
  const std::vector<records::StudentRecord> stored = StoredRecords(folder_.Path());
  ASSERT_EQ(stored.size(), 1u) << "nothing refused was saved";
  EXPECT_EQ(Body(stored[0]), Body(secret));
  EXPECT_NE(server.FirstLine().find("/class"), std::string::npos);
}

// A page of another site whose name was pointed at this computer (DNS
// rebinding) sends its own name as the Host: nothing is answered to it.
TEST_F(ClassServerTest, ARequestForAnotherSitesNameIsRefusedBeforeAnythingIsRead) {
  RunningServer server(folder_.Path(), WithPassphrase("chalk and slate"));
  ASSERT_TRUE(server.Started()) << server.Log();
  httplib::Client client = server.Client();
  records::StudentRecord ann = Ann();
  // Ann is stored so that the two good Host names have a record to return and the bad ones have
  // something they could give away.
  ASSERT_EQ(Save(client, ann, "0"), 204);
  const std::string port = std::to_string(server.Port());
  // The same path is answered 200 or 421 by its Host alone. The class file is asked for without
  // credentials and must still give 421, not 401: the name is checked before the passphrase.
  const struct {
    const char* path;
    std::string host;
    int status;
  } cases[] = {
      {"/api/pupils/Lee/Ann", "127.0.0.1:" + port, 200},    {"/api/pupils/Lee/Ann", "localhost:" + port, 200},
      {"/api/pupils/Lee/Ann", "evil.example:" + port, 421}, {"/api/status", "rebind.evil.example", 421},
      {"/api/studat.dat", "evil.example:" + port, 421},     {"/", "evil.example", 421},
  };
  for (const auto& c : cases) {
    // A Host given here takes the place of the one httplib would fill in from the address it
    // connects to, so the connection still goes to this server.
    const httplib::Result answer = client.Get(c.path, {{"Host", c.host}});
    ASSERT_TRUE(answer) << c.host;
    EXPECT_EQ(answer->status, c.status) << c.path << " for " << c.host;
    if (c.status == 421) {
      EXPECT_EQ(answer->body.find("Lee"), std::string::npos) << answer->body;
    }
  }
}

TEST_F(ClassServerTest, APupilIsFoundAsTheTutorFindsItAndGetsOnlyItsOwnRecord) {
  RunningServer server(folder_.Path());
  ASSERT_TRUE(server.Started()) << server.Log();
  httplib::Client client = server.Client();
  ASSERT_EQ(Save(client, Ann(), "0"), 204);
  // With a second pupil in the file, an answer holding the whole file would no longer equal Ann's
  // record.
  records::StudentRecord bob = Pupil("Bob", "Ray");
  Practise(bob, 9, 4, 1);
  ASSERT_EQ(Save(client, bob, "9"), 204);
  // Last name first, then first name, in any mix of capitals. The body must be the stored bytes,
  // names spelt as they were saved and not as they were asked for.
  for (const char* path : {"/api/pupils/Lee/Ann", "/api/pupils/LEE/ann", "/api/pupils/lee/aNN"}) {
    const auto answer = client.Get(path);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200) << path;
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/octet-stream");
    EXPECT_EQ(answer->get_header_value("Cache-Control"), "no-store");
    EXPECT_EQ(answer->body, Body(Ann())) << path;
  }
  const auto status = client.Get("/api/status");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->body, "{\"server\":\"calcuvane-server\",\"mode\":\"class\"}");
  EXPECT_EQ(status->get_header_value("Content-Type"), "application/json");
}

// The header names the topics a page has run, and only those are taken from its record. Topic 0
// stays at 10 tried although the second page sends 1, and topic 4 becomes 8. The spaces in " 4 "
// are allowed.
TEST_F(ClassServerTest, TheSamePupilFromTwoPagesKeepsTheTopicsOfBoth) {
  RunningServer server(folder_.Path());
  ASSERT_TRUE(server.Started()) << server.Log();
  httplib::Client client = server.Client();
  records::StudentRecord here = Pupil("Ann", "Lee"), there = Pupil("ANN", "LEE");
  Practise(here, 0, 10, 9);
  Practise(there, 4, 8, 2);
  Practise(there, 0, 1, 0);  // loaded at sign-in, not run there: not written
  ASSERT_EQ(Save(client, here, "0"), 204);
  ASSERT_EQ(Save(client, there, " 4 "), 204);
  // 99 tried on topic 4 would show at once if a save without the header wrote anything; the 8
  // checked below proves it did not.
  records::StudentRecord noTopics = Pupil("Ann", "Lee");
  Practise(noTopics, 4, 99, 0);
  EXPECT_EQ(client.Put("/api/pupils/Lee/Ann", Body(noTopics), "application/octet-stream")->status, 204)
      << "no header: no topic run, nothing written over";
  const auto stored = StoredRecords(folder_.Path());
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_STREQ(stored[0].firstName, "Ann") << "names as first stored";
  // Topics lie four to a row, at [t / 4][t % 4]: topic 0 is [0][0] and topic 4 is [1][0].
  EXPECT_EQ(stored[0].topicTried[0][0], 10);
  EXPECT_EQ(stored[0].topicTried[1][0], 8);
}

TEST_F(ClassServerTest, AWrongPassphraseMakesTheAddressWaitLongerEachTimeAndTheRightOneStillWorks) {
  RunningServer server(folder_.Path(), WithPassphrase("chalk and slate"));
  ASSERT_TRUE(server.Started()) << server.Log();
  httplib::Client client = server.Client();
  // The first wrong try below must be told to wait 1, which also proves that this request was not
  // counted as a failure.
  const auto challenge = client.Get("/class");
  ASSERT_TRUE(challenge);
  EXPECT_EQ(challenge->status, 401) << "no credentials yet: the browser asks, nothing counts";
  EXPECT_NE(challenge->get_header_value("WWW-Authenticate").find("Basic"), std::string::npos);

  // A separate client from the same address as the wrong ones, to show that the wait belongs to
  // the address and not to the connection.
  httplib::Client right = server.Client();
  right.set_basic_auth("teacher", "chalk and slate");
  // Odd turns send a passphrase one letter short, even turns the right passphrase with a capital
  // in the name. Both must count as failures, so the name is compared exactly.
  for (int failure = 1; failure <= 10; ++failure) {
    httplib::Client wrong = server.Client();
    wrong.set_basic_auth(failure % 2 ? "teacher" : "Teacher", failure % 2 ? "chalk and slat" : "chalk and slate");
    const auto denied = wrong.Get("/api/class.csv");
    ASSERT_TRUE(denied);
    EXPECT_EQ(denied->status, 401) << "failure " << failure;
    EXPECT_EQ(denied->get_header_value("Retry-After"), std::to_string(failure)) << "one more each time";
    if (failure >= 4) {  // a wait long enough to ask again within it, however busy the computer
      // Being turned away with 429 must not add to the count: the next turn still expects a wait
      // only one longer than this one.
      const auto early = right.Get("/api/class.csv");
      ASSERT_TRUE(early);
      EXPECT_EQ(early->status, 429) << "within the wait even the right passphrase is not looked at";
    }
    // The wait grows with the failures, so failure 4 sleeps four units. The 10 ms more put the
    // next try past the end of the wait; any earlier and it would get 429 instead of the 401
    // expected.
    std::this_thread::sleep_for(std::chrono::milliseconds(kDelayUnitMs * failure + 10));
  }
  // Ten failures lengthen the wait but do not shut the address out: once the last wait is over,
  // the right passphrase is let in.
  const auto eleventh = right.Get("/class");
  ASSERT_TRUE(eleventh);
  EXPECT_EQ(eleventh->status, 200);
  EXPECT_NE(eleventh->get_header_value("Content-Security-Policy").find("default-src 'none'"), std::string::npos);
  // This word is in both the right passphrase and the shortened one, so a logged wrong guess fails
  // the test too.
  EXPECT_EQ(server.Log().find("chalk"), std::string::npos) << "the passphrase is never logged";
  EXPECT_EQ(server.Stop(), 0) << "SIGTERM stops it cleanly";
}

TEST_F(ClassServerTest, TheTeachersPagesOverTls) {
  records::StudentRecord ann = Ann();
  // Written straight into the folder before the server starts, so the backup must equal bytes that
  // never passed through a save.
  folder_.WriteFile("studat.dat", Body(ann));
  RunningServer server(folder_.Path(), WithPassphrase("chalk and slate", true));
  ASSERT_TRUE(server.Started()) << server.Log();
  EXPECT_NE(server.FirstLine().find("https://"), std::string::npos);
  httplib::Client client = server.Client();
  client.set_basic_auth("teacher", "chalk and slate");
  const auto backup = client.Get("/api/studat.dat");
  ASSERT_TRUE(backup) << httplib::to_string(backup.error());
  EXPECT_EQ(backup->status, 200);
  EXPECT_EQ(backup->body, Body(ann));
  const auto page = client.Get("/class");
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("Lee, Ann"), std::string::npos);
  httplib::Client plain("http://127.0.0.1:" + std::to_string(server.Port()));
  // A TLS port may simply wait for a handshake that plain HTTP does not send; two seconds keep
  // that from holding up the test. No answer at all counts as a pass below.
  plain.set_read_timeout(2);
  const auto unencrypted = plain.Get("/api/status");
  EXPECT_TRUE(!unencrypted || unencrypted->status != 200) << "no plain answer on the TLS port";
}

TEST_F(ClassServerTest, ThePagesFilesComeFromTheWebFolderOnly) {
  test_support::TutorDirectory web;
  web.WriteFile("index.html", "<!DOCTYPE html><title>tutor</title>");
  web.WriteFile("index.wasm", "\0asm");
  web.WriteFile(".hidden", "no");
  // The link is made before its target exists, which create_symlink allows; the next line fills it
  // in. By the time the server runs, following the link would reach Ann's record.
  std::filesystem::create_symlink(folder_.Path() / "studat.dat", web.Path() / "linked.dat");
  folder_.WriteFile("studat.dat", Body(Ann()));
  ServerSettings settings;
  settings.webDir = web.Path().string();
  RunningServer server(folder_.Path(), settings);
  ASSERT_TRUE(server.Started()) << server.Log();
  httplib::Client client = server.Client();
  // A null type means the header is not checked. The 404 rows are a hidden file, a link leading
  // out of the folder, an encoded climb to the parent and a folder that does not exist.
  const struct {
    const char* path;
    int status;
    const char* type;
  } cases[] = {
      {"/", 200, "text/html; charset=utf-8"},
      {"/index.html", 200, "text/html; charset=utf-8"},
      {"/index.wasm", 200, "application/wasm"},
      {"/.hidden", 404, nullptr},
      {"/linked.dat", 404, nullptr},
      {"/%2e%2e/studat.dat", 404, nullptr},
      {"/PAK/", 404, nullptr},
  };
  for (const auto& c : cases) {
    const auto answer = client.Get(c.path);
    ASSERT_TRUE(answer) << c.path;
    EXPECT_EQ(answer->status, c.status) << c.path;
    if (c.type) {
      EXPECT_EQ(answer->get_header_value("Content-Type"), c.type) << c.path;
    }
    // Ann's surname stands as plain text in the class file, so finding it here would mean the
    // record had been served.
    EXPECT_EQ(answer->body.find("Lee"), std::string::npos) << c.path;
  }
}

TEST_F(ClassServerTest, AClassFileCutShortIsKeptAsideAndTheLogSaysWhere) {
  records::StudentRecord bob = Pupil("Bob", "Ray");
  Practise(bob, 9, 4, 1);
  // One whole record followed by a second that lacks its last 10 bytes.
  const std::string cut = Body(Ann()) + Body(bob).substr(0, sizeof bob - 10);
  // The unnamed stream closes at the end of the statement, so the bytes are on file before the
  // server starts.
  std::ofstream(folder_.Path() / "studat.dat", std::ios::binary) << cut;
  RunningServer server(folder_.Path());
  ASSERT_TRUE(server.Started()) << server.Log();
  httplib::Client client = server.Client();
  records::StudentRecord cy = Pupil("Cy", "Fox");
  Practise(cy, 1, 5, 5);
  ASSERT_EQ(Save(client, cy, "1"), 204);
  const auto stored = StoredRecords(folder_.Path());
  // Ann's whole record stays and Cy follows it. Bob's part record is gone from the class file and
  // lives on only in the copy checked below.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(Body(stored[0]), Body(Ann()));
  EXPECT_EQ(Body(stored[1]), Body(cy));
  const std::string log = server.Log();
  const std::string said = "calcuvane-server: the class file was not whole records: kept as it was in ";
  const std::size_t at = log.find(said);
  ASSERT_NE(at, std::string::npos) << log;
  // The path is what follows the message up to the end of its line: the length is the newline's
  // position less the start and length of the message.
  const std::string copy = log.substr(at + said.size(), log.find('\n', at) - at - said.size());
  EXPECT_NE(copy.find("studat.dat.damaged-"), std::string::npos) << copy;
  std::ifstream in(copy, std::ios::binary);
  // The copy must match the damaged file byte for byte, Bob's part record included.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), cut);
}

}  // namespace
}  // namespace server_test

// Who may read and change pupils' records on the class server: with a class
// code only the pages that give it, wrong codes made to wait; new pupils
// only so many an hour from one computer and so many in the class.
#include <openssl/evp.h>

#include <thread>

#include <gtest/gtest.h>

#include "raw_connection.h"
#include "run_headless.h"
#include "server_fixture.h"

namespace server_test {
namespace {

// Plays several computers against one running server by opening each connection from its own
// 127.0.x.y address. Numbered makes a record, SaveFrom turns it into a PUT and gives back the
// status, and AskAsTeacher asks for the class list with a passphrase and perhaps a cookie. The
// server remembers earlier requests while it runs, so the order within a test matters: one request
// more or fewer changes which limit the next one meets. Where saves are refused, the records
// stored in folder_ are counted too, since a status alone does not show that nothing was written.
constexpr char kNoCodeLine[] =
    "calcuvane-server: no class code: anyone who can reach this server can change the records";

// The last name is "New" and one letter, so 0 gives "Newa" and 3 gives "Newd"; 26 would give
// "Newa" again, which the server would take for a pupil it already has. The array's remaining
// bytes start as zero and so end the name.
records::StudentRecord Numbered(const char* first, int n) {
  char last[16] = "New";
  last[3] = static_cast<char>('a' + n % 26);
  records::StudentRecord record = Pupil(first, last);
  Practise(record, 1, 4, 3);
  return record;
}

// A save from the given address with the given code header ("-": none).
int SaveFrom(int port, const char* address, const records::StudentRecord& record, const std::string& code = "-",
             std::string* answer = nullptr) {
  // A name may fill its 16 bytes with no terminator, so the length is bounded by the field instead
  // of trusting a zero to follow.
  const std::string last(record.lastName, strnlen(record.lastName, 16));
  const std::string first(record.firstName, strnlen(record.firstName, 16));
  RawConnection connection(port, address);
  // Only "-" leaves the code header out; an empty code would still send the header with no value.
  // The names go into the path unescaped, so they must be plain letters, and the fixed length of
  // 160 must match what Body returns or the server would wait for more or cut the record short.
  connection.Send("PUT /api/pupils/" + last + "/" + first + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                  (code == "-" ? "" : "X-Calcuvane-Class-Code: " + code + "\r\n") +
                  "X-Calcuvane-Topics: 1\r\nContent-Length: 160\r\n\r\n" + Body(record));
  const std::string got = connection.Answer();
  if (answer) *answer = got;
  return StatusOf(got);
}

// Each test gets a fixture of its own, so records saved by one test never count towards another's
// limits.
class ClassServerAccessTest : public ::testing::Test {
 protected:
  test_support::TutorDirectory folder_;
};

TEST_F(ClassServerAccessTest, WithAClassCodeOnlyPagesThatGiveItReachTheRecords) {
  // The file ends in a newline while the requests send "maple 42" without one, so the save that
  // succeeds also shows that the line end is not part of the code.
  folder_.WriteFile("code", "maple 42\n");
  ServerSettings settings;
  settings.arguments = {"--class-code-file", (folder_.Path() / "code").string()};
  // A wait long enough that the next request, however slow the computer, falls inside it.
  settings.delayUnitMs = 500;
  RunningServer server(folder_.Path(), settings);
  ASSERT_TRUE(server.Started()) << server.Log();
  // The warning about a missing code must not appear once a code is set.
  EXPECT_EQ(server.Log().find("no class code"), std::string::npos);
  const int port = server.Port();
  const records::StudentRecord ann = Numbered("Ann", 0);

  std::string answer;
  // The body is checked as well as the status, because the page has to tell a missing class code
  // from other refusals.
  EXPECT_EQ(SaveFrom(port, "127.0.2.1", ann, "-", &answer), 401) << "no code: the page asks for it";
  EXPECT_NE(answer.find("{\"error\":\"class-code\"}"), std::string::npos) << answer;
  EXPECT_EQ(SaveFrom(port, "127.0.2.1", ann, "-"), 401) << "asking again is no wrong guess";
  // The wrong code is the right one less its last character, so a comparison that stopped at the
  // shorter length would let it through. Retry-After counts whole seconds, hence 1 for a wait
  // built from a 500 ms unit.
  EXPECT_EQ(SaveFrom(port, "127.0.2.1", ann, "maple 4", &answer), 401);
  EXPECT_EQ(HeaderOf(answer, "Retry-After"), "1");
  // This has to follow the wrong code directly: the 429 is only seen while the wait still runs.
  EXPECT_EQ(SaveFrom(port, "127.0.2.1", ann, "maple 42"), 429) << "within the wait even the right code";
  // Checked before the first save that succeeds, while the folder must still be empty.
  EXPECT_TRUE(StoredRecords(folder_.Path()).empty()) << "nothing was saved without the code";
  // The wait belongs to the address that guessed wrong, so a neighbour with the right code is not
  // held up by it.
  EXPECT_EQ(SaveFrom(port, "127.0.2.2", ann, "maple 42"), 204) << "another computer with the code";

  RawConnection read(port, "127.0.2.3");
  // Newa Ann was saved just above, so the 401 cannot come from the record being absent.
  read.Send("GET /api/pupils/Newa/Ann HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(StatusOf(read.Answer()), 401) << "nor is a record read without it";
  // Three units, 1500 ms, outlast the wait after a single wrong code.
  std::this_thread::sleep_for(std::chrono::milliseconds(3 * settings.delayUnitMs));
  EXPECT_EQ(SaveFrom(port, "127.0.2.1", ann, "maple 42"), 204) << "the right code after the wait";
  RawConnection status(port, "127.0.2.3");
  status.Send("GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(StatusOf(status.Answer()), 200) << "the page still finds its server";
}

TEST_F(ClassServerAccessTest, WithoutAClassCodeTheServerSaysAnyoneMayChangeTheRecords) {
  RunningServer server(folder_.Path());
  ASSERT_TRUE(server.Started()) << server.Log();
  // The newline is part of the search, so the message must end its line exactly there.
  EXPECT_NE(server.Log().find(std::string(kNoCodeLine) + "\n"), std::string::npos) << server.Log();
}

TEST_F(ClassServerAccessTest, NewPupilsAreBoundedByTheHourFromOneComputerAndByTheClass) {
  ServerSettings settings;
  // Three an hour and five in all are chosen so that each limit can be met without the other.
  settings.arguments = {"--new-pupils-per-hour", "3", "--most-pupils", "5"};
  RunningServer server(folder_.Path(), settings);
  ASSERT_TRUE(server.Started()) << server.Log();
  const int port = server.Port();
  for (int n = 0; n < 3; ++n) EXPECT_EQ(SaveFrom(port, "127.0.3.1", Numbered("Ann", n)), 204) << n;
  std::string answer;
  // The class holds three of its five here, so only the hourly limit can refuse this name.
  EXPECT_EQ(SaveFrom(port, "127.0.3.1", Numbered("Ann", 3), "-", &answer), 429) << "a fourth new name this hour";
  // atoi gives 0 for an empty string, so a missing header fails this check as well as a zero wait.
  EXPECT_GT(std::atoi(HeaderOf(answer, "Retry-After").c_str()), 0) << answer;
  EXPECT_EQ(SaveFrom(port, "127.0.3.1", Numbered("Ann", 0)), 204) << "a pupil already there still saves";
  // Bob Newa counts beside Ann Newa, as a pupil is known by both names; with Bob Newb the class
  // reaches 3 + 2 = 5.
  EXPECT_EQ(SaveFrom(port, "127.0.3.2", Numbered("Bob", 0)), 204) << "another computer has its own hour";
  EXPECT_EQ(SaveFrom(port, "127.0.3.2", Numbered("Bob", 1)), 204);
  // This address has added nobody yet, so its hour is unused and the refusal comes from the size
  // of the class.
  EXPECT_EQ(SaveFrom(port, "127.0.3.3", Numbered("Cid", 0)), 429) << "the class holds five";
  EXPECT_EQ(StoredRecords(folder_.Path()).size(), 5u) << "nothing refused was written";
}

std::string AskAsTeacher(int port, const char* address, const std::string& passphrase, const std::string& cookie = "") {
  const std::string credentials = "teacher:" + passphrase;
  // Base64 makes four characters of every three bytes or part of three, and EVP_EncodeBlock adds a
  // zero byte, hence the one extra. For "teacher:chalk", 13 bytes, that is 4 * 5 + 1 = 21.
  std::string encoded(4 * ((credentials.size() + 2) / 3) + 1, '\0');
  // The returned length leaves out the closing zero, 20 in that example, so resizing keeps the
  // zero out of the header.
  encoded.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                                          reinterpret_cast<const unsigned char*>(credentials.data()),
                                                          static_cast<int>(credentials.size()))));
  RawConnection connection(port, address);
  connection.Send("GET /api/class.csv HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic " + encoded + "\r\n" +
                  (cookie.empty() ? "" : "Cookie: " + cookie + "\r\n") + "\r\n");
  return connection.Answer();
}

// Guessers from many addresses get five checks together and then one
// every two seconds; the teacher's browser that signed in before is let in
// all the while.
TEST_F(ClassServerAccessTest, WrongPassphrasesFromManyComputersShareTheTeachersChecks) {
  ServerSettings settings;
  settings.passphrase = "chalk and slate";
  settings.delayUnitMs = 1000;
  RunningServer server(folder_.Path(), settings);
  ASSERT_TRUE(server.Started()) << server.Log();
  // The teacher signs in before the guessing starts, because afterwards a browser without the
  // cookie would be turned away.
  const std::string signedIn = AskAsTeacher(server.Port(), "127.0.6.1", "chalk and slate");
  ASSERT_EQ(StatusOf(signedIn), 200);
  const std::string setCookie = HeaderOf(signedIn, "Set-Cookie");
  // rfind with position 0 looks only at the start, so this asks whether the header begins with the
  // cookie's name.
  ASSERT_EQ(setCookie.rfind("calcuvane-teacher=", 0), 0u) << signedIn;
  EXPECT_NE(setCookie.find("HttpOnly"), std::string::npos);
  // A browser sends back only the name and value, so the attributes from the first semicolon on
  // are dropped.
  const std::string cookie = setCookie.substr(0, setCookie.find(';'));

  int checked = 0, turnedAway = 0;
  // Twelve guessers, 2 to 13, each use a fresh address, so a wait kept per address could not
  // explain the refusals. The loop has to run quickly, since a check that came free during it
  // would change the counts.
  for (int guesser = 2; guesser <= 13; ++guesser) {
    const int status = StatusOf(AskAsTeacher(server.Port(), LoopbackAddress(6, guesser).c_str(), "chalk"));
    // A status other than 401 or 429 adds to neither count, so 5 and 7 together also prove that
    // all twelve were answered as expected.
    checked += status == 401;
    turnedAway += status == 429;
  }
  EXPECT_EQ(checked, 5);
  EXPECT_EQ(turnedAway, 7);
  EXPECT_EQ(StatusOf(AskAsTeacher(server.Port(), "127.0.6.20", "chalk and slate")), 429)
      << "a new browser waits with the guessers";
  EXPECT_EQ(StatusOf(AskAsTeacher(server.Port(), "127.0.6.21", "chalk and slate", cookie)), 200)
      << "the teacher's browser is not kept out";
  // It gets 401 and not 429: the cookie spares the browser the shared wait, but the passphrase is
  // still checked.
  EXPECT_EQ(StatusOf(AskAsTeacher(server.Port(), "127.0.6.22", "chalk", cookie)), 401)
      << "the cookie lets no wrong passphrase in";
}

}  // namespace
}  // namespace server_test

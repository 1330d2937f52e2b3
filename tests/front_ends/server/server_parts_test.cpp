// The class server's pieces on their own: the teacher's passphrase and the
// growing wait, the topics header and path checks of a pupil's save, and
// the names a request may give the server in its Host header.
#include <openssl/evp.h>

#include <thread>

#include <gtest/gtest.h>

#include "front_ends/server/host_names.h"
#include "front_ends/server/page_policy.h"
#include "front_ends/server/pupil_requests.h"
#include "front_ends/server/teacher_access.h"

namespace {

using class_server::TeacherAccess;
using Verdict = TeacherAccess::Verdict;

// The header value a browser sends for these credentials. The encoder writes 4 characters for each
// 3 bytes begun, plus an ending zero: the 7 bytes of "teacher" need room for 13 and it returns 12,
// so the resize drops the zero.
std::string Basic(const std::string& credentials) {
  std::string encoded(4 * ((credentials.size() + 2) / 3) + 1, '\0');
  encoded.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                                          reinterpret_cast<const unsigned char*>(credentials.data()),
                                                          static_cast<int>(credentials.size()))));
  return "Basic " + encoded;
}

TEST(TeacherAccess, OnlyTheTeacherWithTheWholePassphraseIsLetIn) {
  // The passphrase has a colon in it, so the credentials must be split at the first one only;
  // splitting at the last would leave just " and slate". The last row has the right credentials
  // under another scheme, made by cutting off the 6 characters of "Basic ".
  const struct {
    std::string authorization;
    Verdict verdict;
  } cases[] = {
      {Basic("teacher:chalk: and slate"), Verdict::Allowed},
      {Basic("teacher:chalk:"), Verdict::Denied},
      {Basic("teacher:chalk: and slate "), Verdict::Denied},
      {Basic("Teacher:chalk: and slate"), Verdict::Denied},
      {Basic("teacher"), Verdict::Denied},
      {Basic(":chalk: and slate"), Verdict::Denied},
      {"Basic", Verdict::Denied},
      {"Basic !!!!", Verdict::Denied},
      {"Bearer " + Basic("teacher:chalk: and slate").substr(6), Verdict::Denied},
  };
  int address = 0;
  for (const auto& c : cases) {
    // A new object for each row keeps the wait caused by one denial from turning the next row's
    // verdict into Wait.
    TeacherAccess access(std::string("chalk: and slate"));
    int wait = 0;
    EXPECT_EQ(access.Check("10.0.0." + std::to_string(++address), &c.authorization, &wait), c.verdict)
        << c.authorization;
  }
  // Without a passphrase the answer is Off even before any credentials are given, not a challenge.
  TeacherAccess off(std::nullopt);
  int wait = 0;
  EXPECT_EQ(off.Check("10.0.0.1", nullptr, &wait), Verdict::Off);
}

TEST(TeacherAccess, EachFailureInARowAddsASecondOfWaitForThatAddressOnlyUpToThirty) {
  auto now = std::chrono::steady_clock::time_point() + std::chrono::hours(1);
  // The clock is a lambda that refers to the variable above, so adding to it moves time for the
  // checks and the test never sleeps.
  TeacherAccess access(std::string("slate"), std::chrono::seconds(1), [&now] { return now; });
  const std::string wrong = Basic("teacher:chalk"), right = Basic("teacher:slate");
  int wait = 0;
  EXPECT_EQ(access.Check("10.0.0.1", nullptr, &wait), Verdict::Challenge) << "asking is no failure";
  // Goes two past the limit, so failures 31 and 32 show that the wait stays at 30 seconds.
  for (int failure = 1; failure <= 32; ++failure) {
    ASSERT_EQ(access.Check("10.0.0.1", &wrong, &wait), Verdict::Denied);
    const int seconds = failure < 30 ? failure : 30;
    EXPECT_EQ(wait, seconds);
    // Stops one millisecond short of the end. The right passphrase must still be told to wait, and
    // the millisecond left is reported as 1 because it is rounded up to a whole second.
    now += std::chrono::seconds(seconds) - std::chrono::milliseconds(1);
    EXPECT_EQ(access.Check("10.0.0.1", &right, &wait), Verdict::Wait) << "failure " << failure;
    EXPECT_EQ(wait, 1);
    EXPECT_EQ(access.Check("10.0.0.2", &right, &wait), Verdict::Allowed) << "another computer";
    // Adds the missing millisecond, so the wait is over at exactly its length and the next wrong
    // try is Denied, not Wait.
    now += std::chrono::milliseconds(1);
  }
  EXPECT_EQ(access.Check("10.0.0.1", &right, &wait), Verdict::Allowed);
  // Had the success not cleared the count, this would be the 33rd failure and the wait 30.
  EXPECT_EQ(access.Check("10.0.0.1", &wrong, &wait), Verdict::Denied);
  EXPECT_EQ(wait, 1) << "a success starts the count again";
}

// Guessers from many addresses share the name's checks: five at once, then
// one every two seconds; the teacher's browser that signed in before is
// not held, and the right passphrase gets in once the wait is over.
TEST(TeacherAccess, WrongPassphrasesFromManyAddressesShareTheNamesChecks) {
  auto now = std::chrono::steady_clock::time_point() + std::chrono::hours(1);
  TeacherAccess access(std::string("slate"), std::chrono::seconds(1), [&now] { return now; });
  const std::string wrong = Basic("teacher:chalk"), right = Basic("teacher:slate");
  int wait = 0, address = 0;
  const auto next = [&address] { return "10.1.0." + std::to_string(++address); };
  for (int guess = 1; guess <= 5; ++guess) EXPECT_EQ(access.Check(next(), &wrong, &wait), Verdict::Denied) << guess;
  EXPECT_EQ(access.Check(next(), &wrong, &wait), Verdict::Wait) << "the sixth at once is not checked";
  EXPECT_EQ(wait, 2);
  EXPECT_EQ(access.Check(next(), &right, &wait), Verdict::Wait) << "nor the right one within the wait";
  EXPECT_EQ(access.Check(next(), &right, &wait, true), Verdict::Allowed) << "a browser that signed in before";
  now += std::chrono::seconds(2);
  EXPECT_EQ(access.Check(next(), &wrong, &wait), Verdict::Denied) << "one check every two seconds";
  EXPECT_EQ(access.Check(next(), &wrong, &wait), Verdict::Wait);
  now += std::chrono::seconds(2);
  EXPECT_EQ(access.Check(next(), &right, &wait), Verdict::Allowed) << "the right one after its wait";
  EXPECT_EQ(access.Check(next(), &wrong, &wait), Verdict::Denied) << "and it took no check from the name";
}

TEST(TeacherAccess, OnlyACookieTheServerSignedCountsAsSignedInBefore) {
  TeacherAccess access(std::string("slate")), other(std::string("slate"));
  const std::string cookie = access.SignedInCookie();
  EXPECT_TRUE(access.IsSignedInCookie(cookie));
  std::string tampered = cookie;
  tampered.back() = tampered.back() == '0' ? '1' : '0';
  const std::string later = "9" + cookie;
  for (const std::string& value :
       {tampered, later, std::string(), std::string("."), cookie.substr(0, cookie.find('.'))})
    EXPECT_FALSE(access.IsSignedInCookie(value)) << value;
  EXPECT_FALSE(other.IsSignedInCookie(cookie)) << "another start's key";
  EXPECT_FALSE(access.IsSignedInCookie("100." + cookie.substr(cookie.find('.') + 1))) << "expired and not signed so";
}

// Each script written in the page is allowed by its hash, as the browser
// hashes it (the bytes between the tags); a script from a file needs none.
TEST(PagePolicy, AllowsEachInlineScriptOfThePageByItsHashAndNothingElseInline) {
  const std::string page =
      "<!DOCTYPE html><script src=\"index.js\"></script><p>tutor</p><script>go()</script>"
      "<script type=\"module\">\nstart();\n</script>";
  const std::string policy = class_server::PagePolicy(page);
  EXPECT_EQ(policy,
            "default-src 'none'; script-src 'self' 'sha256-5KYv+PUboo5h+0+YAtGRPbwv5d/QxzHslP4YGnUaxRw=' "
            "'sha256-FflUquKLTOFZgk0+8VvCqtWVuUbHfg32FlrpTHo84aw=' 'wasm-unsafe-eval'; connect-src 'self'; "
            "worker-src 'self'; manifest-src 'self'; img-src 'self' data:; style-src 'unsafe-inline'; "
            "frame-ancestors 'none'");
  EXPECT_EQ(class_server::PagePolicy("<p>no script</p><script>unclosed").find("sha256"), std::string::npos);
}

TEST(PupilRequests, TheTopicsHeaderListsIndexesZeroToNine) {
  // Topic t is bit t of the mask: "0,4" gives 1 + 16, or 0x0011, and a topic named twice sets its
  // bit once. A blank header is good and means no topic, but an empty place beside a comma is an
  // error.
  const struct {
    const char* header;
    bool good;
    records::TopicMask topics;
  } cases[] = {
      {"", true, 0},         {"  ", true, 0},           {"0", true, 0x0001},   {"9", true, 0x0200},
      {"0,4", true, 0x0011}, {" 0 , 4 ", true, 0x0011}, {"4,4", true, 0x0010}, {"10", false, 0},
      {"-1", false, 0},      {"0,", false, 0},          {",0", false, 0},      {"0;4", false, 0},
      {"a", false, 0},       {"0,,4", false, 0},
  };
  for (const auto& c : cases) {
    // Starts with all bits set, so a parser that accepted a blank header without clearing the mask
    // would be caught.
    records::TopicMask topics = 0xFFFF;
    std::string reason;
    EXPECT_EQ(class_server::ParseTopics(c.header, topics, reason), c.good) << "\"" << c.header << "\"";
    if (c.good) {
      EXPECT_EQ(topics, c.topics) << c.header;
    } else {
      EXPECT_FALSE(reason.empty());
    }
  }
}

TEST(PupilRequests, AnEncodedSeparatorInThePathIsSeenWhateverItsCase) {
  // "%252F" decodes once to the text "%2F", which is not a separator, and what follows the
  // question mark is not part of the path. The last two rows end in the middle of an escape, which
  // must be handled without reading past the end.
  const struct {
    const char* target;
    bool separator;
  } cases[] = {
      {"/api/pupils/Lee/Ann", false},    {"/api/pupils/Lee%2FAnn/x", true},    {"/api/pupils/Lee%2fAnn/x", true},
      {"/api/pupils/Lee%5cAnn/x", true}, {"/api/pupils/Lee%252FAnn/x", false}, {"/api/pupils/Lee/Ann?x=%2F", false},
      {"/api/pupils/Lee/Ann%2", false},  {"/api/pupils/Lee/Ann%", false},
  };
  for (const auto& c : cases) EXPECT_EQ(class_server::HasEncodedSeparator(c.target), c.separator) << c.target;
}

TEST(HostNames, OnlyTheServersOwnNamesAndAddressesAreAnswered) {
  const struct {
    const char* listen;
    const char* host;
    bool accepted;
  } cases[] = {
      {"127.0.0.1", "127.0.0.1:8080", true},
      {"127.0.0.1", "localhost:8080", true},
      {"127.0.0.1", "LocalHost.", true},
      {"127.0.0.1", "[::1]:8080", true},
      {"0.0.0.0", "192.168.1.20:8080", true},
      {"0.0.0.0", "[fe80::1]", true},
      {"0.0.0.0", "classroom", true},  // the computer's own name, short
      {"0.0.0.0", "Classroom.school.example:8080", true},
      {"0.0.0.0", "classroom.local", true},
      {"tutor.school.example", "tutor.school.example:8080", true},
      // Another site's name pointed at this computer's address.
      {"0.0.0.0", "evil.example:8080", false},
      {"0.0.0.0", "127.0.0.1.evil.example", false},
      {"0.0.0.0", "localhost.evil.example", false},
      {"0.0.0.0", "0.0.0.0.nip.io", false},
      {"0.0.0.0", "tutor.school.example", false},  // only when it is the --listen name
      // Not a Host at all.
      {"127.0.0.1", "", false},
      {"127.0.0.1", "localhost:", false},
      {"127.0.0.1", "localhost:80x", false},
      {"127.0.0.1", "localhost:80:80", false},
      {"127.0.0.1", "[::1", false},
      {"127.0.0.1", "[::1]x", false},
      {"127.0.0.1", "[evil.example]", false},
      {"127.0.0.1", "1.2.3", false},
      // Addresses: this computer's own, however written; no other.
      {"0.0.0.0", "[FE80:0::1]:8080", true},
      {"0.0.0.0", "8.8.8.8", false},
      {"0.0.0.0", "192.168.1.21:8080", false},
      {"0.0.0.0", "[2001:db8::1]", false},
      // Each --name, a name or an address.
      {"0.0.0.0", "Tutor.Example.Net:8080", true},
      {"0.0.0.0", "10.9.8.7", true},
      {"0.0.0.0", "other.example.net", false},
  };
  const std::vector<std::string> given = {"tutor.example.net", "10.9.8.7"};
  const auto computer = [] {
    return std::vector<std::string>{"Classroom.school.example", "classroom", "classroom.local", "192.168.1.20",
                                    "fe80::1"};
  };
  for (const auto& c : cases) {
    class_server::HostNames names(c.listen, given, computer);
    EXPECT_EQ(names.Accepts(c.host), c.accepted) << c.listen << " / " << c.host;
  }
}

TEST(HostNames, AnUnknownHostHasTheComputersAddressesReadAgainAtMostOnceASecond) {
  std::vector<std::string> addresses = {"192.168.1.20"};
  int reads = 0;
  class_server::HostNames names("0.0.0.0", {}, [&] {
    ++reads;
    return addresses;
  });
  addresses.push_back("192.168.1.30");  // the computer was given another address
  EXPECT_TRUE(names.Accepts("192.168.1.30"));
  addresses.push_back("192.168.1.40");
  EXPECT_FALSE(names.Accepts("192.168.1.40")) << "not read again within the second";
  EXPECT_FALSE(names.Accepts("evil.example"));
  const int readsBefore = reads;
  EXPECT_TRUE(names.Accepts("192.168.1.20")) << "a known name reads nothing";
  EXPECT_EQ(reads, readsBefore);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_TRUE(names.Accepts("192.168.1.40"));
}

}  // namespace

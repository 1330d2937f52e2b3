// The class server's pieces on their own: the teacher's passphrase and the
// growing wait, and the topics header and path checks of a pupil's save.
#include <openssl/evp.h>

#include <gtest/gtest.h>

#include "front_ends/server/pupil_requests.h"
#include "front_ends/server/teacher_access.h"

namespace {

using class_server::TeacherAccess;
using Verdict = TeacherAccess::Verdict;

std::string Basic(const std::string& credentials) {
  std::string encoded(4 * ((credentials.size() + 2) / 3) + 1, '\0');
  encoded.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                                          reinterpret_cast<const unsigned char*>(credentials.data()),
                                                          static_cast<int>(credentials.size()))));
  return "Basic " + encoded;
}

TEST(TeacherAccess, OnlyTheTeacherWithTheWholePassphraseIsLetIn) {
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
    TeacherAccess access(std::string("chalk: and slate"));
    int wait = 0;
    EXPECT_EQ(access.Check("10.0.0." + std::to_string(++address), &c.authorization, &wait), c.verdict)
        << c.authorization;
  }
  TeacherAccess off(std::nullopt);
  int wait = 0;
  EXPECT_EQ(off.Check("10.0.0.1", nullptr, &wait), Verdict::Off);
}

TEST(TeacherAccess, EachFailureInARowAddsASecondOfWaitForThatAddressOnlyUpToThirty) {
  auto now = std::chrono::steady_clock::time_point() + std::chrono::hours(1);
  TeacherAccess access(std::string("slate"), std::chrono::seconds(1), [&now] { return now; });
  const std::string wrong = Basic("teacher:chalk"), right = Basic("teacher:slate");
  int wait = 0;
  EXPECT_EQ(access.Check("10.0.0.1", nullptr, &wait), Verdict::Challenge) << "asking is no failure";
  for (int failure = 1; failure <= 32; ++failure) {
    ASSERT_EQ(access.Check("10.0.0.1", &wrong, &wait), Verdict::Denied);
    const int seconds = failure < 30 ? failure : 30;
    EXPECT_EQ(wait, seconds);
    now += std::chrono::seconds(seconds) - std::chrono::milliseconds(1);
    EXPECT_EQ(access.Check("10.0.0.1", &right, &wait), Verdict::Wait) << "failure " << failure;
    EXPECT_EQ(wait, 1);
    EXPECT_EQ(access.Check("10.0.0.2", &right, &wait), Verdict::Allowed) << "another computer";
    now += std::chrono::milliseconds(1);
  }
  EXPECT_EQ(access.Check("10.0.0.1", &right, &wait), Verdict::Allowed);
  EXPECT_EQ(access.Check("10.0.0.1", &wrong, &wait), Verdict::Denied);
  EXPECT_EQ(wait, 1) << "a success starts the count again";
}

TEST(PupilRequests, TheTopicsHeaderListsIndexesZeroToNine) {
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

}  // namespace

/*
 * Exercises the history file on a real disk: appending, reading back, adding only new lines, and
 * rewriting. Each test works in its own temporary folder. Damage is made by writing bytes around
 * the append functions, and the next read or append has to cope with it. ReadResult tells torn,
 * unreadable and future lines apart, so the tests can check the kind of damage as well as the
 * lines that survive. The last test kills real child processes while they append.
 */
#include "history/history_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace history {
namespace {

constexpr std::time_t kNow = 1798535564;  // 2026-12-29

class HistoryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char folder[] = "/tmp/history-test-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    path_ = folder_ + "/" + kFileName;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Contents() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }

  // The time is the same in every line, so two lines differ only by first name and answer; the
  // tests for lines already kept depend on this.
  static Line Answer(const char* first, const char* answer) {
    Line line;
    line.time = FormatTime(kNow, 60);
    line.last = "LEE";
    line.first = first;
    line.topic = 2;
    line.problem = "1/2+1/3";
    line.answer = answer;
    line.mistake = "other";
    return line;
  }

  std::string folder_, path_;
};

TEST_F(HistoryFile, AnEmptyFileGetsTheHeaderOnceAndEveryLineEndsInALineEnd) {
  ASSERT_TRUE(AppendLines(path_, {Answer("ANN", "7/6")}));
  ASSERT_TRUE(AppendLines(path_, {Answer("BOB", "2/5"), Answer("CY", "3/5")}));
  const std::string text = Contents();
  EXPECT_EQ(text.find(kHeader), 0u);
  EXPECT_EQ(text.find(kHeader, 1), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(ReadLines(path_, kNow).lines.size(), 3u);
}

TEST_F(HistoryFile, ATornTailIsCutBeforeTheNextAppendAndNeverReadAsData) {
  ASSERT_TRUE(AppendLines(path_, {Answer("ANN", "7/6")}));
  // The unnamed stream closes at the end of the statement, so the bytes are in the file before
  // ReadLines opens it.
  std::ofstream(path_, std::ios::app | std::ios::binary) << "2026-12-29T11:32:44+01:00,LEE,BO";
  const ReadResult torn = ReadLines(path_, kNow);
  EXPECT_EQ(torn.lines.size(), 1u);
  EXPECT_EQ(torn.torn, 1);
  EXPECT_EQ(Contents().back(), 'O') << "a reader leaves the file as it is";

  ASSERT_TRUE(AppendLines(path_, {Answer("CY", "3/5")}));
  const ReadResult mended = ReadLines(path_, kNow);
  ASSERT_EQ(mended.lines.size(), 2u);
  EXPECT_EQ(mended.torn, 0);
  EXPECT_EQ(mended.lines[1].first, "CY");
}

TEST_F(HistoryFile, LinesAlreadyKeptAreNotAddedAgain) {
  ASSERT_EQ(AppendNewLines(path_, {Answer("ANN", "7/6"), Answer("ANN", "2/5")}), 2);
  EXPECT_EQ(AppendNewLines(path_, {Answer("ANN", "7/6"), Answer("ANN", "2/5"), Answer("ANN", "3/5")}), 1);
  EXPECT_EQ(ReadLines(path_, kNow).lines.size(), 3u);
}

// A line another writer quoted is the same line; a torn tail holds none.
TEST_F(HistoryFile, ALineKeptInAnotherFormIsKeptAndATornTailIsNot) {
  std::string quoted = FormatLine(Answer("ANN", "7/6"));
  quoted.pop_back();
  std::string other;
  // Quotes each field in turn. min turns npos into the end of the text, and <= lets the empty last
  // field through as a quoted one. Splitting at bare commas works because no field here contains a
  // comma.
  for (std::size_t at = 0, comma; at <= quoted.size(); at = comma + 1) {
    comma = std::min(quoted.find(',', at), quoted.size());
    other += (at ? ",\"" : "\"") + quoted.substr(at, comma - at) + "\"";
  }
  const std::string torn = FormatLine(Answer("BOB", "2/5"));
  // BOB's line has all its fields and lacks only the line feed. That alone makes it torn, so it
  // does not count as kept and is added again.
  Write(std::string(kHeader) + "\r\n" + other + "\r\n" + torn.substr(0, torn.size() - 1));
  EXPECT_EQ(AppendNewLines(path_, {Answer("ANN", "7/6"), Answer("BOB", "2/5")}), 1);
  const ReadResult kept = ReadLines(path_, kNow);
  ASSERT_EQ(kept.lines.size(), 2u);
  EXPECT_EQ(kept.lines[1].first, "BOB");
  EXPECT_EQ(kept.torn, 0) << "the torn tail was cut before the append";
}

TEST_F(HistoryFile, AReaderReadsPastWhatItCannotReadAndCountsIt) {
  Line ahead = Answer("ANN", "7/6");
  ahead.time = FormatTime(kNow + 3 * 86400, 0);
  Write(std::string(kHeader) + "\n" + FormatLine(Answer("ANN", "2/5")) + "a,line,of,the,wrong,width\n" +
        FormatLine(ahead));
  const ReadResult result = ReadLines(path_, kNow);
  // The line three days ahead of the clock is counted as such but still returned with the readable
  // one.
  EXPECT_EQ(result.lines.size(), 2u);
  EXPECT_EQ(result.unreadable, 1);
  EXPECT_EQ(result.aheadOfClock, 1);
  EXPECT_FALSE(result.headCut);
}

TEST_F(HistoryFile, OfAHugeFileOnlyTheTailIsRead) {
  ASSERT_TRUE(AppendLines(path_, {Answer("OLD", "7/6")}));
  // Opened without O_APPEND, because on Linux that flag makes pwrite ignore its offset.
  const int fd = ::open(path_.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  // The leading line feed ends the run of zero bytes read from the hole, so NEW begins a line of
  // its own.
  const std::string tail = "\n" + FormatLine(Answer("NEW", "2/5"));
  const off_t far = 2LL << 30;  // 2 GiB, sparse
  ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), far), static_cast<ssize_t>(tail.size()));
  ::close(fd);
  const ReadResult result = ReadLines(path_, kNow);
  EXPECT_TRUE(result.headCut);
  ASSERT_EQ(result.lines.size(), 1u);
  EXPECT_EQ(result.lines[0].first, "NEW");
}

TEST_F(HistoryFile, ARewriteKeepsOnlyWhatItIsToldAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(AppendLines(path_, {Answer("ANN", "7/6"), Answer("BOB", "2/5"), Answer("ANN", "3/5")}));
  // The predicate picks the lines that stay; the result is the number removed.
  EXPECT_EQ(RewriteLines(path_, [](const Line& line) { return line.first != "ANN"; }), 2);
  const ReadResult result = ReadLines(path_, kNow);
  ASSERT_EQ(result.lines.size(), 1u);
  EXPECT_EQ(result.lines[0].first, "BOB");
  EXPECT_EQ(Contents().find("ANN"), std::string::npos);
  EXPECT_NE(::access((path_ + ".new").c_str(), F_OK), 0);
}

TEST_F(HistoryFile, AWriterKilledInTheMiddleOfAWriteLeavesNoLineTornOrGlued) {
  // The wait before each kill varies from 200 to 1699 microseconds (round 0 waits 200, round 1
  // waits 237), to strike at different points of the child's work. The child is reaped before the
  // parent appends, so the two never write at once.
  for (int round = 0; round < 200; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) AppendLines(path_, {Answer("KID", "7/6"), Answer("KID", "2/5")});
    }
    ::usleep(static_cast<useconds_t>(200 + (round * 37) % 1500));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(AppendLines(path_, {Answer("MOM", "3/5")}));
  }
  const ReadResult result = ReadLines(path_, kNow);
  EXPECT_EQ(result.unreadable, 0);
  EXPECT_EQ(result.torn, 0);
  int parents = 0;
  for (const Line& line : result.lines) parents += line.first == "MOM";
  EXPECT_EQ(parents, 200);
}

}  // namespace
}  // namespace history

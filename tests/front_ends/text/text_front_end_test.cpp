// calcuvane-text on a pseudo-terminal, as a pupil at a terminal with a
// screen reader meets it: signs in, works a Practice problem right and one
// wrong, hears each problem in words and each verdict, quits; the records stay.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <numeric>
#include <regex>
#include <string>

#include "run_headless.h"

namespace {

namespace fs = std::filesystem;

// The program on the far side of a pseudo-terminal.
class TextSession {
 public:
  explicit TextSession(const fs::path& records) {
    const std::string program = CALCUVANE_TEXT_PATH, data = test_support::BuildPakPath().string();
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      execl(program.c_str(), program.c_str(), "--records", records.c_str(), "--data", data.c_str(), nullptr);
      _exit(127);
    }
  }
  ~TextSession() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  // Reads until text has come since the last wait; false after 20 s without it.
  bool WaitFor(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (heard_.find(text, from_) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline || !ReadSome()) return false;
    }
    from_ = heard_.find(text, from_) + text.size();
    return true;
  }
  void Type(const std::string& keys) { ASSERT_EQ(write(master_, keys.data(), keys.size()), ssize_t(keys.size())); }
  // The program's exit status, once it has ended (-1 if it did not in 20 s).
  int Status() {
    for (int i = 0; i < 200 && status_ < 0; ++i) {
      int raw = 0;
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      } else if (!ReadSome()) {
        usleep(100 * 1000);  // the terminal is closed: the program is on its way out
      }
    }
    return status_;
  }
  const std::string& Heard() const { return heard_; }
  pid_t Pid() const { return pid_; }

 private:
  bool ReadSome() {
    char buffer[4096];
    pollfd watched{master_, POLLIN, 0};
    if (poll(&watched, 1, 100) <= 0) return true;
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    // The terminal ends its lines with CR LF; the lines are what is heard.
    for (ssize_t i = 0; i < got; ++i)
      if (buffer[i] != '\r') heard_ += buffer[i];
    return true;
  }
  int master_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
  std::string heard_;
  std::size_t from_ = 0;
};

// The answer to "a over b plus c over d", reduced, as heard.
bool Answer(const std::string& heard, long& numerator, long& denominator) {
  std::smatch sum;
  if (!std::regex_search(heard, sum, std::regex(R"((\d+) over (\d+) (plus|minus) (\d+) over (\d+) equals)")))
    return false;
  const long a = std::stol(sum[1]), b = std::stol(sum[2]), c = std::stol(sum[4]), d = std::stol(sum[5]);
  numerator = sum[3] == "plus" ? a * d + c * b : a * d - c * b;
  denominator = b * d;
  const long common = std::gcd(numerator, denominator);
  numerator /= common;
  denominator /= common;
  return true;
}

// Signs in and starts Practice of Adding Like Fractions.
void StartPractice(TextSession& session) {
  const struct {
    const char* heard;
    const char* keys;
  } steps[] = {{"Make selection (1, 2, 3, 4, or 5)", "1"}, {"First name:", "Ann\r"},      {"Last name:", "Lee\r"},
               {"Make selection (A, B, C, or D)", "A"},    {"Make selection (1-4)", "1"}, {"C. Practice", "C"}};
  for (const auto& step : steps) {
    ASSERT_TRUE(session.WaitFor(step.heard)) << step.heard << " not heard in\n" << session.Heard();
    session.Type(step.keys);
  }
}

TEST(TextFrontEnd, APupilWorksPracticeByEarAndQuits) {
  test_support::TutorDirectory records;
  TextSession session(records.Path());
  StartPractice(session);
  long numerator = 0, denominator = 0;
  ASSERT_TRUE(session.WaitFor("Problem 1\n") && session.WaitFor("Enter the denominator.")) << session.Heard();
  ASSERT_TRUE(Answer(session.Heard(), numerator, denominator)) << session.Heard();
  session.Type(std::to_string(denominator) + "\r");
  ASSERT_TRUE(session.WaitFor("Enter the numerator.")) << session.Heard();
  session.Type(std::to_string(numerator) + "\r");
  ASSERT_TRUE(session.WaitFor("SPACEBAR for next problem")) << session.Heard();
  EXPECT_EQ(session.Heard().find("wrong"), std::string::npos) << session.Heard();
  session.Type(" ");

  ASSERT_TRUE(session.WaitFor("Problem 2\n") && session.WaitFor("Press ENTER when done")) << session.Heard();
  session.Type("999\r");
  ASSERT_TRUE(session.WaitFor("Enter the numerator.")) << session.Heard();
  session.Type("998\r");
  ASSERT_TRUE(session.WaitFor("998 over 999, wrong")) << session.Heard();
  ASSERT_TRUE(session.WaitFor("Shall I show you this one? Y/N")) << session.Heard();
  session.Type("n");
  ASSERT_TRUE(session.WaitFor("ESC to menu")) << session.Heard();
  session.Type("\x1b");
  // The verdict on one right of two (its words vary, half the time with the pupil's name).
  ASSERT_TRUE(session.WaitFor("Nice try!") && session.WaitFor("suggests that you")) << session.Heard();
  ASSERT_TRUE(session.WaitFor("Examples with Help")) << session.Heard();
  // F2 says the whole screen again, verdict and all.
  session.Type("\x1bOQ");
  ASSERT_TRUE(session.WaitFor("Nice try!") && session.WaitFor("Examples with Help")) << session.Heard();
  const struct {
    const char* heard;
    const char* keys;
  } toQuit[] = {
      {"Press any Key", " "}, {"C. Practice", "D"}, {"C. Mixed Numerals", "D"}, {"5. Quit", "5"}, {"'Y' for YES", "y"}};
  for (const auto& step : toQuit) {
    ASSERT_TRUE(session.WaitFor(step.heard)) << step.heard << " not heard in\n" << session.Heard();
    session.Type(step.keys);
  }
  EXPECT_EQ(session.Status(), 0) << session.Heard();
  EXPECT_EQ(fs::file_size(records.Path() / "studat.dat"), 160u);
}

TEST(TextFrontEnd, AHangUpEndsItThroughTheTutorsExitWithTheRecordsSaved) {
  test_support::TutorDirectory records;
  TextSession session(records.Path());
  StartPractice(session);
  ASSERT_TRUE(session.WaitFor("Problem 1\n")) << session.Heard();
  kill(session.Pid(), SIGHUP);
  EXPECT_EQ(session.Status(), 0) << session.Heard();
  // Saved at the choice of the mode, before the practice began.
  EXPECT_EQ(fs::file_size(records.Path() / "studat.dat"), 160u);
}

}  // namespace

/*
 * Feeds argument lists to runner::ParseOptions and checks the Options it fills or the error text
 * it leaves. Accepted lists go through Parse, which supplies the program's name, and are then
 * compared field by field. Refused lists sit in one table that drives a parameterized test, where
 * a false result and a non-empty message are all that is asked. The parser looks at the real file
 * system, so the tests use the temporary directory for names that must exist and fixed absolute
 * paths for those that must be refused.
 */
#include "front_ends/shared/runner_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Puts the program's name in front, since the options start at argv[1]. The vector holds borrowed
// pointers, so a string whose c_str() is passed has to live until the call returns.
bool Parse(std::vector<const char*> args, runner::Options& options, std::string& error) {
  args.insert(args.begin(), "calcuvane-headless");
  return runner::ParseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

// As one vector, the six fields are compared and printed together by a single EXPECT_EQ.
std::vector<int> Moment(const platform::MachineConfig& machine) {
  return {machine.year, machine.month, machine.day, machine.hour, machine.minute, machine.second};
}

TEST(RunnerOptions, DefaultsAreTheCurrentDirectoryAndAMondayMorning) {
  runner::Options options;
  std::string error;
  ASSERT_TRUE(Parse({}, options, error)) << error;
  EXPECT_EQ(options.machine.directory, ".");
  EXPECT_EQ(Moment(options.machine), (std::vector<int>{2026, 1, 5, 9, 0, 0}));
  EXPECT_EQ(options.keys, "");
  EXPECT_TRUE(options.transcriptPath.empty());
  EXPECT_FALSE(options.stopAt.has_value());
}

TEST(RunnerOptions, TakesEveryFlag) {
  const std::string dir = testing::TempDir();
  runner::Options options;
  std::string error;
  // 29 February is accepted here because 2024 is a leap year; the table of refusals has the same
  // day in 2100, which is not one.
  ASSERT_TRUE(Parse({"--dir", dir.c_str(), "--start", "2024-02-29 23:59:58", "--keys", "1{enter}", "--transcript",
                     "t.txt", "--screenshot", "s.png", "--sound", "snd.txt", "--stop-at", "90.5"},
                    options, error))
      << error;
  EXPECT_EQ(options.machine.directory, dir);
  EXPECT_EQ(Moment(options.machine), (std::vector<int>{2024, 2, 29, 23, 59, 58}));
  EXPECT_EQ(options.keys, "1{enter}");
  EXPECT_EQ(options.transcriptPath, "t.txt");
  EXPECT_EQ(options.screenshotPath, "s.png");
  EXPECT_EQ(options.soundPath, "snd.txt");
  EXPECT_EQ(options.stopAt, 90.5);
}

TEST(RunnerOptions, FoldersAreKeptAsNamed) {
  const std::string dir = testing::TempDir();
  runner::Options options;
  std::string error;
  // With --records and --data in place of --dir, the names only land in their own fields and the
  // machine's directory keeps its default.
  ASSERT_TRUE(Parse({"--records", dir.c_str(), "--data", dir.c_str()}, options, error)) << error;
  EXPECT_EQ(options.records, dir);
  EXPECT_EQ(options.data, dir);
  EXPECT_EQ(options.dir, "");
  EXPECT_EQ(options.machine.directory, ".");  // the folders are ChooseFolders' to place
}

TEST(RunnerOptions, HelpAndVersionStopTheReadingWhereTheyStand) {
  runner::Options options;
  std::string error;
  // --speed is an unknown option and would make the parse fail if it were reached, so success
  // shows that reading ended at --help.
  ASSERT_TRUE(Parse({"--start", "2026-03-02 10:00:00", "--help", "--speed"}, options, error)) << error;
  EXPECT_TRUE(options.help);
  // The same Options object is used again: help was true after the first call and must be false
  // after this one, so a parse may not leave earlier results standing.
  ASSERT_TRUE(Parse({"--version"}, options, error)) << error;
  EXPECT_TRUE(options.version);
  EXPECT_FALSE(options.help);
  // As a value, it is a value.
  ASSERT_TRUE(Parse({"--keys", "--help"}, options, error)) << error;
  EXPECT_FALSE(options.help);
  EXPECT_EQ(options.keys, "--help");
  // An option it does not know is named as one.
  EXPECT_FALSE(Parse({"--speed", "2"}, options, error));
  EXPECT_EQ(error, "unknown option --speed");
}

TEST(RunnerOptions, KeysFileLosesItsLineEnds) {
  const std::string path = testing::TempDir() + "/runner_options_keys.txt";
  // The temporary stream closes at the end of this statement, so the bytes are on disk before
  // Parse opens the file. Binary mode keeps \r\n and \n as written, to test both line ends.
  std::ofstream(path, std::ios::binary) << "Ann{enter}\r\n{wait 5}\n2\n";
  runner::Options options;
  std::string error;
  ASSERT_TRUE(Parse({"--keys-file", path.c_str()}, options, error)) << error;
  // The three lines are joined with nothing between them, while the blank inside {wait 5} stays.
  EXPECT_EQ(options.keys, "Ann{enter}{wait 5}2");
  std::filesystem::remove(path);
}

// One refused command line, without the program's name. The name becomes the suffix of the test's
// name, so it has to be unique and made of letters and digits.
struct BadArguments {
  const char* name;
  std::vector<const char*> args;
};

class RunnerOptionsRefuse : public ::testing::TestWithParam<BadArguments> {};

// Runs once for each entry of the table below. The wording of the message is left open, so it can
// change without touching the table.
TEST_P(RunnerOptionsRefuse, WithAReason) {
  runner::Options options;
  std::string error;
  EXPECT_FALSE(Parse(GetParam().args, options, error));
  EXPECT_FALSE(error.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerOptionsRefuse,
    ::testing::Values(BadArguments{"UnknownFlag", {"--speed", "2"}},
                      BadArguments{"BareWord", {"keys"}},
                      BadArguments{"MissingValue", {"--transcript"}},
                      BadArguments{"DirMissing", {"--dir", "/nonexistent/calcuvane"}},
                      BadArguments{"DirIsAFile", {"--dir", "/etc/hostname"}},
                      BadArguments{"StartWithoutSeconds", {"--start", "2026-01-05 09:00"}},
                      BadArguments{"StartWithT", {"--start", "2026-01-05T09:00:00"}},
                      BadArguments{"StartFebruary30", {"--start", "2026-02-30 09:00:00"}},
                      BadArguments{"StartNotLeap", {"--start", "2100-02-29 09:00:00"}},
                      BadArguments{"StartHour24", {"--start", "2026-01-05 24:00:00"}},
                      BadArguments{"StartMinute60", {"--start", "2026-01-05 09:60:00"}},
                      BadArguments{"StartBeforeDos", {"--start", "1979-12-31 23:59:59"}},
                      BadArguments{"StartSign", {"--start", "2026-01-+5 09:00:00"}},
                      BadArguments{"BothKeyScripts", {"--keys", "1", "--keys-file", "/dev/null"}},
                      BadArguments{"KeysFileMissing", {"--keys-file", "/nonexistent/keys.txt"}},
                      BadArguments{"StopAtNegative", {"--stop-at", "-1"}},
                      BadArguments{"StopAtWord", {"--stop-at", "soon"}},
                      BadArguments{"StopAtTwoPoints", {"--stop-at", "1.2.3"}},
                      BadArguments{"StopAtPastTheClock", {"--stop-at", "99999999999999999999"}},
                      BadArguments{"EmptyOutputName", {"--sound", ""}},
                      BadArguments{"RecordsMissing", {"--records", "/nonexistent/calcuvane"}},
                      BadArguments{"DataIsAFile", {"--data", "/etc/hostname"}},
                      BadArguments{"DirAndRecords", {"--dir", "/tmp", "--records", "/tmp"}}),
    [](const ::testing::TestParamInfo<BadArguments>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace

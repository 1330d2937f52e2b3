// calcuvane-headless run as a separate program on the tutor and the build's
// PAK folder: exit statuses, the transcript, the screenshot and the sound log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "formats/png_io.h"
#include "front_ends/shared/glyph_sheet.h"
#include "platform/machine.h"
#include "platform/machine_control.h"
#include "run_headless.h"

namespace {

using test_support::HeadlessRun;
using test_support::RunHeadless;
using test_support::TutorDirectory;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The snapshots of a transcript, each without its header line.
std::vector<std::string> Snapshots(const std::string& transcript) {
  std::vector<std::string> screens;
  for (const std::string& line : Lines(transcript)) {
    if (line.rfind("=== ", 0) == 0)
      screens.emplace_back();
    else if (!screens.empty())
      screens.back() += line + "\n";
  }
  return screens;
}

TEST(HeadlessRunner, ShowsTheMainMenuPromptAsTheTutorDrewIt) {
  TutorDirectory dir;
  const HeadlessRun run = RunHeadless(dir.Path(), {"--keys", "5y"});
  EXPECT_EQ(run.status, 0) << run.output;
  // Drawn at pixel x 20: phase 4, the leading blank in column 2.
  EXPECT_NE(run.transcript.find("T 192 4 |   Make selection (1, 2, 3, 4, or 5)    |\n"
                                "S 192 4 |   2222 222222222 222 22 22 22 22 22    |\n"),
            std::string::npos)
      << run.transcript;
}

TEST(HeadlessRunner, NumbersSnapshotsAndLinesThemUpInTheirFormat) {
  TutorDirectory dir;
  const HeadlessRun run = RunHeadless(dir.Path(), {"--keys", "5y"});
  const std::regex header(R"(=== screen (\d+) tick \d+\.\d{3})");
  const std::regex cells(R"([TS] \d{3} [04] \|.*\|)");
  int expected = 1;
  for (const std::string& line : Lines(run.transcript)) {
    std::smatch match;
    if (std::regex_match(line, match, header)) {
      EXPECT_EQ(std::stoi(match[1]), expected++) << line;
    } else {
      EXPECT_TRUE(std::regex_match(line, cells)) << line;
    }
  }
  // The two blocking reads (menu, quit question) and the end of the run.
  EXPECT_EQ(expected - 1, 3) << run.transcript;
}

struct StatusCase {
  const char* name;
  const char* keys;
  int status;
};

class HeadlessRunnerStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(HeadlessRunnerStatus, TellsHowTheRunEnded) {
  TutorDirectory dir;
  const HeadlessRun run = RunHeadless(dir.Path(), {"--keys", GetParam().keys});
  EXPECT_EQ(run.status, GetParam().status) << run.output;
  EXPECT_FALSE(Snapshots(run.transcript).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadlessRunnerStatus,
                         ::testing::Values(StatusCase{"Quit", "5y", 0},
                                           StatusCase{"ScriptRanOutAtTheQuitQuestion", "5", 3},
                                           StatusCase{"NoScriptAtAll", "", 3},
                                           StatusCase{"KeysLeftAfterQuitting", "5y1", 4}),
                         [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST(HeadlessRunner, EndsWithTheTutorsFailingStatusWhenDataFilesAreMissing) {
  TutorDirectory dir;
  std::filesystem::remove_all(dir.Path() / "PAK");
  const HeadlessRun run = RunHeadless(dir.Path(), {});
  EXPECT_EQ(run.status, 1) << run.output;
  // Keys the tutor never asked for make the run end with 4 instead.
  EXPECT_EQ(RunHeadless(dir.Path(), {"--keys", "5y"}).status, 4);
}

// A stop inside a wait shows the machine as a script that waited just up to
// that tick leaves it: the cursor blinked and the tune played every tick of
// the wait before the stop.
TEST(HeadlessRunner, AStopInsideAWaitRunsEveryTickUpToIt) {
  const struct {
    const char* keys;  // up to the blocking read whose wait the stop falls in
    double stop;
    bool tune;
  } cases[] = {
      {"1", 33, false},
      {"1Ann{enter}Lee{enter}d{f5}", 60, true},
  };
  for (const auto& c : cases) {
    TutorDirectory dir;
    const HeadlessRun before = RunHeadless(dir.Path(), {"--keys", c.keys});
    const std::string& transcript = before.transcript;
    const std::size_t tick = transcript.rfind(" tick ");
    ASSERT_NE(tick, std::string::npos) << c.keys;
    const long from = std::lround(std::stod(transcript.substr(tick + 6)) * 64);
    char wait[32];
    std::snprintf(wait, sizeof wait, "{wait %.6f}", (std::lround(c.stop * 64) - from) / 64.0);

    const HeadlessRun waited = RunHeadless(dir.Path(), {"--keys", std::string(c.keys) + wait});
    char stop[16];
    std::snprintf(stop, sizeof stop, "%g", c.stop);
    const HeadlessRun stopped =
        RunHeadless(dir.Path(), {"--keys", std::string(c.keys) + "{wait 100}", "--stop-at", stop});
    EXPECT_EQ(stopped.status, 3) << stopped.output;
    EXPECT_EQ(stopped.soundLog, waited.soundLog) << c.keys;
    EXPECT_EQ(stopped.soundLog.empty(), !c.tune) << c.keys;
    EXPECT_TRUE(test_support::ReadHostFile(stopped.screenshotPath) == test_support::ReadHostFile(waited.screenshotPath))
        << c.keys << " stopped at " << stop;
  }
}

TEST(HeadlessRunner, StopsAtTheTickAskedWithASnapshotAndAScreenshot) {
  TutorDirectory dir;
  const HeadlessRun run = RunHeadless(dir.Path(), {"--stop-at", "5"});
  EXPECT_EQ(run.status, 3) << run.output;
  const std::vector<std::string> lines = Lines(run.transcript);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(run.transcript.rfind("=== screen 1 tick 5.000\n"), std::string::npos) << run.transcript;
  pngio::Picture picture;
  std::string error;
  ASSERT_TRUE(pngio::ReadPicture(run.screenshotPath.string(), picture, error)) << error;
  EXPECT_EQ(picture.width, 320);
  EXPECT_EQ(picture.height, 200);
}

TEST(HeadlessRunner, ScreenshotIsTheScreenOfTheLastSnapshot) {
  TutorDirectory dir;
  const HeadlessRun run = RunHeadless(dir.Path(), {"--keys", "5"});
  pngio::Picture picture;
  std::string error;
  ASSERT_TRUE(pngio::ReadPicture(run.screenshotPath.string(), picture, error)) << error;
  const screen_reader::Reader reader =
      runner::LoadGlyphSheetFile((test_support::BuildPakPath() / "font.pcx").string(), error);
  ASSERT_TRUE(error.empty()) << error;
  const std::vector<std::string> screens = Snapshots(run.transcript);
  ASSERT_FALSE(screens.empty());
  EXPECT_EQ(reader.Lines(platform::ScreenImage{picture.width, picture.pixels}), screens.back());
  EXPECT_NE(screens.back().find("Press 'Y' for YES or 'N' for NO"), std::string::npos) << screens.back();
}

TEST(HeadlessRunner, GivesTheSameRunTwiceOnTheSameScriptAndStart) {
  TutorDirectory first, second;
  const std::vector<std::string> args = {"--keys", "1{wait 30}", "--start", "2026-03-02 14:30:00"};
  const HeadlessRun a = RunHeadless(first.Path(), args);
  const HeadlessRun b = RunHeadless(second.Path(), args);
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.transcript, b.transcript);
  EXPECT_EQ(test_support::ReadHostFile(a.screenshotPath), test_support::ReadHostFile(b.screenshotPath));
}

TEST(HeadlessRunner, LogsTheMelodyOfTheMainMenuWithTicksAndPitches) {
  TutorDirectory dir;
  // F5 switches the sound on while the main menu waits; the tune starts
  // once an entry field has shown its cursor (the name entry) and is heard
  // back at the main menu.
  const HeadlessRun run = RunHeadless(dir.Path(), {"--keys", "{f5}1Ann{enter}Lee{enter}D{wait 100}5y"});
  EXPECT_EQ(run.status, 0) << run.output;
  const std::regex line(R"(tick (\d+\.\d{3}) (on \d+\.\d{2}|off))");
  int tones = 0;
  double last = 0;
  double lastOff = -1;
  std::vector<std::string> lines = Lines(run.soundLog);
  // The last change is the menu's choice silencing the tune, off the timer.
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find(" off"), std::string::npos) << lines.back();
  lines.pop_back();
  for (const std::string& text : lines) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match, line)) << text;
    const double tick = std::stod(match[1]);
    EXPECT_GE(tick, last) << text;
    last = tick;
    // The tune steps on the timer: every change falls on the whole tick whose
    // interrupt made it, even while the script lets time pass, and a note
    // starts one silent tick after the one before it ended.
    EXPECT_EQ(tick, std::floor(tick)) << text;
    const bool on = match[2].str().rfind("on", 0) == 0;
    if (on && lastOff >= 0) {
      EXPECT_GE(tick - lastOff, 1.0) << text;
    }
    if (!on) lastOff = tick;
    tones += on;
  }
  EXPECT_GT(tones, 10) << run.soundLog;
}

// The chime's two notes are heard apart: the empty loop after the first
// takes its calibrated turns at 40 µs each on the virtual clock too.
TEST(HeadlessRunner, LogsTheSilentGapBetweenTheChimesNotes) {
  TutorDirectory dir;
  const HeadlessRun run = RunHeadless(dir.Path(), {"--keys", "{f5}1Ann{enter}Lee{enter}A1B5{enter}"});
  EXPECT_EQ(run.status, 3) << run.output;
  const std::vector<std::string> lines = Lines(run.soundLog);
  const auto high = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& text) { return text.find(" on 880.58") != std::string::npos; });
  ASSERT_TRUE(high != lines.begin() && high != lines.end()) << run.soundLog;
  const std::string& off = *(high - 1);
  ASSERT_NE(off.find(" off"), std::string::npos) << off;
  const double gap = std::stod(high->substr(5)) - std::stod(off.substr(5));
  const double turn = 40e-6 * platform::kTicksPerSecond;  // one turn of the loop, in ticks
  EXPECT_NEAR(gap, 128 * turn, 2 * turn) << off << " / " << *high;
}

struct UnusableCase {
  const char* name;
  std::vector<std::string> args;
};

class HeadlessRunnerRefuses : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(HeadlessRunnerRefuses, WithStatusTwoAndAReason) {
  TutorDirectory dir;
  const HeadlessRun run = RunHeadless(dir.Path(), GetParam().args);
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("calcuvane-headless: "), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessRunnerRefuses,
    ::testing::Values(UnusableCase{"UnknownFlag", {"--fast"}}, UnusableCase{"BadStart", {"--start", "yesterday"}},
                      UnusableCase{"BadKeyScript", {"--keys", "{wait}"}},
                      UnusableCase{"UnclosedToken", {"--keys", "5{ent"}},
                      UnusableCase{"TranscriptNowhere", {"--transcript", "/nonexistent/dir/t.txt"}},
                      UnusableCase{"SoundNowhere", {"--sound", "/nonexistent/dir/s.txt"}},
                      UnusableCase{"ScreenshotNowhere", {"--screenshot", "/nonexistent/dir/s.png"}},
                      UnusableCase{"TranscriptIsADirectory", {"--transcript", "/tmp"}}),
    [](const ::testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

}  // namespace

// A pupil's window runs on the computer's day: two windows started seconds
// apart pose different problems, each the runner's for the computer's time
// at its start, and a Practice finished in one is dated today in the record.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "formats/student_records.h"
#include "window_fixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace window_test;

namespace {

constexpr int kWidth = 320;

// The rows [top, bottom) of the columns [0, right) of two screens.
bool SameBlock(const Screen& a, const Screen& b, int top, int bottom, int right = kWidth) {
  if (a.size() != b.size() || a.empty()) return false;
  for (int y = top; y < bottom; ++y) {
    if (std::memcmp(&a[y * kWidth], &b[y * kWidth], right) != 0) return false;
  }
  return true;
}

std::tm Local(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

std::string StartText(std::time_t moment) {
  const std::tm local = Local(moment);
  char text[24];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

bool IsDay(const records::LessonDate& date, std::time_t moment) {
  const std::tm local = Local(moment);
  return date.year == local.tm_year + 1900 && date.month == local.tm_mon + 1 && date.day == local.tm_mday;
}

// The keys a pupil types, as xdotool names them and as the runner's script does.
using Keys = std::vector<std::pair<const char*, const char*>>;
const Keys kToPractice = {{"1", "1"},
                          {"a", "a"},
                          {"n", "n"},
                          {"n", "n"},
                          {"Return", "{enter}"},
                          {"l", "l"},
                          {"e", "e"},
                          {"e", "e"},
                          {"Return", "{enter}"},
                          {"a", "a"},
                          {"1", "1"},
                          {"c", "c"}};
// The first problem answered 0 over 0, not shown, the Practice left and the tutor quit.
const Keys kGiveUpAndQuit = {{"0", "0"},           {"Return", "{enter}"},
                             {"0", "0"},           {"Return", "{enter}"},
                             {"n", "n"},           {"Escape", "{esc}"},
                             {"space", "{space}"}, {"d", "d"},
                             {"d", "d"},           {"5", "5"}};

class WindowClock : public WindowTest {
 protected:
  // The window's screen once it is one of these; -1 when none came.
  int ShowsOneOf(VirtualDisplay& display, WindowId id, const std::vector<Screen>& screens) {
    auto until = std::chrono::steady_clock::now() + 20s;
    do {
      const Screen seen = display.Capture(id);
      for (std::size_t i = 0; i < screens.size(); ++i)
        if (seen == screens[i]) return static_cast<int>(i);
      std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < until);
    return -1;
  }

  // Types each key once the window shows the runner's screen for those
  // before it: a key typed ahead of a new screen would be dropped.
  void TypeAtPace(VirtualDisplay& display, WindowId id, const std::string& start, std::string& script,
                  const Keys& keys) {
    for (const auto& [name, token] : keys) {
      ASSERT_EQ(ShowsOneOf(display, id, {HeadlessScreen(script, start)}), 0) << "after \"" << script << "\"";
      ASSERT_TRUE(display.Type(id, name)) << name;
      script += token;
    }
  }
};

TEST_F(WindowClock, StartsOnTheComputersClock) {
  VirtualDisplay other;
  ASSERT_TRUE(other.Ready()) << other.Log();
  VirtualDisplay* displays[] = {display_.get(), &other};
  const fs::path dirs[] = {RunDirectory("clock-a"), RunDirectory("clock-b")};
  const std::time_t before = std::time(nullptr);
  std::string starts[2];
  Screen problems[2];

  std::time_t launched = 0;
  for (int i = 0; i < 2; ++i) {
    // The second window a few seconds after the first: the seed counts seconds.
    while (i == 1 && std::time(nullptr) < launched + 2) std::this_thread::sleep_for(100ms);
    launched = std::time(nullptr);
    auto window = StartOnHostClock(dirs[i], *displays[i]);
    const WindowId id = displays[i]->FindWindow(kTitle, 10s);
    ASSERT_NE(id, 0u);
    std::string script;
    TypeAtPace(*displays[i], id, kStart, script, kToPractice);
    // The first problem is the runner's for a moment of the window's start.
    std::vector<std::string> candidates;
    std::vector<Screen> screens;
    for (std::time_t moment = launched - 1; moment <= launched + 3; ++moment) {
      candidates.push_back(StartText(moment));
      screens.push_back(HeadlessScreen(script, candidates.back()));
    }
    const int found = ShowsOneOf(*displays[i], id, screens);
    ASSERT_GE(found, 0) << "window " << i << " shows no first problem of a start near " << candidates[1];
    starts[i] = candidates[found];
    problems[i] = screens[found];
    TypeAtPace(*displays[i], id, starts[i], script, kGiveUpAndQuit);
    ASSERT_TRUE(displays[i]->Type(id, "y"));
    EXPECT_EQ(window->Wait(15s), 0) << ErrorsOf(dirs[i]);

    std::ifstream in(dirs[i] / records::kStudentFileName, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), records::kRecordBytes);
    records::StudentRecord record;
    std::memcpy(&record, bytes.data(), sizeof record);
    const records::LessonDate dated = record.topicDate[0][0];
    EXPECT_TRUE(IsDay(dated, before) || IsDay(dated, std::time(nullptr)))
        << "the Practice is dated " << dated.year << "-" << int(dated.month) << "-" << int(dated.day);
    fs::remove_all(dirs[i]);
  }
  // The operands, left of the answer and its cursor.
  EXPECT_FALSE(SameBlock(problems[0], problems[1], 32, 64, 200))
      << "two pupils seconds apart got the same problem (" << starts[0] << ", " << starts[1] << ")";
}

}  // namespace

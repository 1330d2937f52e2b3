// A pupil's window runs on the computer's day: two windows started seconds
// apart pose different problems, and a Practice finished in one is dated
// today in the record.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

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

records::LessonDate LocalToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {static_cast<std::uint16_t>(local.tm_year + 1900), static_cast<std::uint8_t>(local.tm_mday),
          static_cast<std::uint8_t>(local.tm_mon + 1)};
}

bool SameDay(const records::LessonDate& a, const records::LessonDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool TypeEach(VirtualDisplay& display, WindowId id, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (!display.Type(id, key)) return false;
  }
  return true;
}

// The window's screen once it passes the check; empty when it never does.
Screen WaitFor(VirtualDisplay& display, WindowId id, const std::function<bool(const Screen&)>& check) {
  auto until = std::chrono::steady_clock::now() + 15s;
  do {
    Screen seen = display.Capture(id);
    if (check(seen)) return seen;
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < until);
  return {};
}

TEST_F(WindowTest, StartsOnTheComputersClock) {
  const Screen menu = HeadlessScreen("");
  const Screen pattern = HeadlessScreen("1ann{enter}lee{enter}a1c");
  VirtualDisplay other;
  ASSERT_TRUE(other.Ready()) << other.Log();
  VirtualDisplay* displays[] = {display_.get(), &other};
  fs::path dirs[] = {RunDirectory("clock-a"), RunDirectory("clock-b")};
  const records::LessonDate before = LocalToday();

  Screen problems[2];
  std::unique_ptr<Child> windows[2];
  WindowId ids[2] = {};
  for (int i = 0; i < 2; ++i) {
    if (i == 1) std::this_thread::sleep_for(2s);  // the seed counts seconds
    windows[i] = StartOnHostClock(dirs[i], *displays[i]);
    ids[i] = displays[i]->FindWindow(kTitle, 10s);
    ASSERT_NE(ids[i], 0u);
  }
  for (int i = 0; i < 2; ++i) {
    ASSERT_FALSE(WaitFor(*displays[i], ids[i], [&](const Screen& seen) { return seen == menu; }).empty());
    ASSERT_TRUE(TypeEach(*displays[i], ids[i], {"1", "a", "n", "n", "Return", "l", "e", "e", "Return", "a", "1", "c"}));
    // The first Practice problem: its title and the prompt below are the
    // runner's, whatever the problem.
    problems[i] = WaitFor(*displays[i], ids[i], [&](const Screen& seen) {
      return SameBlock(seen, pattern, 0, 32) && SameBlock(seen, pattern, 176, 200);
    });
    ASSERT_FALSE(problems[i].empty()) << "window " << i << " shows no first problem";
  }
  // The operands, left of the answer and its cursor.
  EXPECT_FALSE(SameBlock(problems[0], problems[1], 32, 64, 200)) << "two pupils seconds apart got the same problem";

  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(
        TypeEach(*displays[i], ids[i], {"0", "Return", "0", "Return", "n", "Escape", "space", "d", "d", "5", "y"}));
    EXPECT_EQ(windows[i]->Wait(15s), 0) << ErrorsOf(dirs[i]);
    std::ifstream in(dirs[i] / records::kStudentFileName, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), records::kRecordBytes);
    records::StudentRecord record;
    std::memcpy(&record, bytes.data(), sizeof record);
    const records::LessonDate dated = record.topicDate[0][0];
    EXPECT_TRUE(SameDay(dated, before) || SameDay(dated, LocalToday()))
        << "the Practice is dated " << dated.year << "-" << int(dated.month) << "-" << int(dated.day);
    fs::remove_all(dirs[i]);
  }
}

}  // namespace

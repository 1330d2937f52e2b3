// Start-up when memory runs out just as the title strip is cut: the hooks
// are in by then, and the program must still give the machine back. The
// allocation that fails is picked by its size through the replaced
// nothrow operators new of this test program alone.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <new>
#include <string>

#include "graphics/graphics.h"
#include "input/input.h"
#include "platform/machine.h"
#include "run_headless.h"
#include "shell/shell.h"
#include "test_machine.h"

namespace {
// Zero means no allocation fails. Otherwise every nothrow request of exactly this many bytes fails
// until the value is reset, not just the first.
std::size_t failingSize = 0;
}

// Requests that are let through go to the ordinary throwing operator, so the usual delete can free
// them. The catch is needed because an exception leaving a noexcept function would end the program
// instead of giving the caller its null.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (failingSize && size == failingSize) return nullptr;
  try {
    return ::operator new[](size);
  } catch (...) {
    return nullptr;
  }
}

// Single objects come through this form and arrays through the one above, so both must be replaced
// to reach either kind of request.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (failingSize && size == failingSize) return nullptr;
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

struct FailingCase {
  const char* what;
  // Matched exactly, so 80 * 30 + 2 picks requests of 2402 bytes and no others. If the program's
  // own buffer size changes, this must change with it, or nothing fails and the case no longer
  // tests anything.
  std::size_t size;  // bytes asked for
  const char* message;
};

TEST(MemoryExhausted, FailedAllocationsDuringStartUpGiveTheMachineBack) {
  const FailingCase cases[] = {
      {"title strip", 80 * 30 + 2, "Error: LOAD_SHAPE ( farmalloc returned NULL )\n"},
      {"font sheet", 80 * 96 + 2, "Error: LOAD_SHAPE ( farmalloc returned NULL )\n"},
      {"a page", 16384, "Error: InitGraphics ( not enough memory for page 1 )\n"},
  };
  for (const FailingCase& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TestMachine machine;
    for (const auto& entry : std::filesystem::directory_iterator(test_support::BuildPakPath()))
      std::filesystem::copy(entry.path(), machine.Pak() / entry.path().filename());
    // The handlers are noted before the program runs, to be compared with those in place after it
    // has ended.
    const platform::InterruptHandler biosTimer = platform::GetVector(8);
    const platform::InterruptHandler biosKeyboard = platform::GetVector(9);
    const int status = machine.Run([&] {
      shell::ResetProgramState();
      // Set last before start-up, so that neither building the machine nor resetting the program
      // state can meet the failure.
      failingSize = c.size;
      shell::StartUp();
    });
    failingSize = 0;
    EXPECT_EQ(status, 1);
    EXPECT_NE(machine.Front().Console().find(c.message), std::string::npos) << machine.Front().Console();
    EXPECT_EQ(platform::VideoMode(), 3);
    // The screen is a block of character cells, so its length is given rather than found from a
    // terminator. The search below drops the message's last character, the newline, which does not
    // appear as text in a cell.
    const std::string text(platform::TextScreen(), platform::kTextColumns * platform::kTextRows);
    EXPECT_NE(text.find(std::string(c.message, std::strlen(c.message) - 1)), std::string::npos) << text;
    EXPECT_EQ(platform::GetVector(8), biosTimer);
    EXPECT_EQ(platform::GetVector(9), biosKeyboard);
    // Pages from 1 up must be null again whichever allocation failed, even if some had already
    // been obtained.
    for (int page = 1; page < gfx::kPageCount; ++page) EXPECT_EQ(gfx::pages[page], nullptr);
  }
}

TEST(MemoryExhausted, WindowRecordThatCannotBeMadeEndsWithAMessage) {
  test_support::TestMachine machine;
  const int status = machine.Run([] {
    shell::ResetProgramState();
    // The size is taken from the type itself, so this test follows a change to the window record.
    // The window is opened without start-up, leaving the record's allocation as the one under
    // test.
    failingSize = sizeof(gfx::PopupWindow);
    gfx::OpenWindow(1, 1, 3, 3, 1);
  });
  failingSize = 0;
  EXPECT_EQ(status, 1);
  EXPECT_NE(machine.Front().Console().find("Error: OpenWindow ( out of memory )\n"), std::string::npos);
}

}  // namespace

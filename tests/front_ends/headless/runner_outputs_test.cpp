/*
 * Drives the sound log and the transcript writer directly, each on its own output file. Two tests
 * write inside an inner block, so the writer is destroyed before the file is read back and
 * compared byte for byte. The last one checks that a failed write is reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "front_ends/headless/sound_log.h"
#include "front_ends/headless/transcript.h"
#include "sheet_fixture.h"

namespace {

// A file that can't be opened reads as an empty string, so the comparison fails instead of
// throwing.
std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string TempPath(const char* name) { return testing::TempDir() + "/runner_outputs_" + name; }

TEST(SoundLog, WritesTicksToThreeDecimalsAndTonesToTwo) {
  const std::string path = TempPath("sound.txt");
  {
    runner::SoundLog log(runner::CreateOutput(path));
    log.Change(1.5, true, 440.0);
    log.Change(2.015625, false, 440.0);         // a 1/64 tick step
    // 1193182 / 4554 is about 262.007, logged as 262.01.
    log.Change(100.0, true, 1193182.0 / 4554);  // the divisor of middle C
    EXPECT_TRUE(log.Finish());
  }
  EXPECT_EQ(ReadAll(path), "tick 1.500 on 440.00\ntick 2.016 off\ntick 100.000 on 262.01\n");
  std::filesystem::remove(path);
}

TEST(Transcript, NumbersEachSnapshotUnderItsHeader) {
  runner_test::Sheet sheet;
  sheet.LetterGlyphs("Hi");
  const screen_reader::Reader reader = sheet.Reader();
  runner_test::Screen screen;
  const std::string path = TempPath("transcript.txt");
  {
    runner::Transcript transcript(runner::CreateOutput(path), reader);
    EXPECT_TRUE(transcript.Snapshot(screen.Image(), 0));
    screen.Text(sheet, "Hi", 0, 0, 0);
    EXPECT_TRUE(transcript.Snapshot(screen.Image(), 1234.5));
    EXPECT_EQ(transcript.Count(), 2);
  }
  // The blank screen adds only a header; "Hi" fills 2 of 40 cells, leaving 38 blanks, and band 0
  // reads as style 1.
  EXPECT_EQ(ReadAll(path),
            "=== screen 1 tick 0.000\n"
            "=== screen 2 tick 1234.500\n"
            "T 000 0 |Hi" +
                std::string(38, ' ') +
                "|\n"
                "S 000 0 |11" +
                std::string(38, ' ') + "|\n");
  std::filesystem::remove(path);
}

TEST(Transcript, TellsWhenTheDeviceRefusesTheSnapshot) {
  const screen_reader::Reader reader;
  runner_test::Screen screen;
  // On Linux /dev/full opens normally but fails writes for lack of space, so the error must
  // surface within Snapshot itself.
  runner::Transcript transcript(runner::CreateOutput("/dev/full"), reader);
  EXPECT_FALSE(transcript.Snapshot(screen.Image(), 0));
}

}  // namespace

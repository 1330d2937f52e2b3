// Runs the built calcuvane-headless as a separate process, for end-to-end
// tests: the tutor on a directory, driven by a key script, with its
// transcript, screenshot and sound log kept for the test to look at.
//
//   test_support::TutorDirectory dir;
//   test_support::HeadlessRun run = test_support::RunHeadless(dir.Path(), {"--keys", "5y"});
//   EXPECT_EQ(run.status, 0);
//   EXPECT_NE(run.transcript.find("Quit"), std::string::npos);
//
// The evidence lies in a fresh folder of its own (not in the tutor's
// directory), removed when the HeadlessRun goes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct HeadlessRun {
  int status = -1;                       // the exit status; -1 if the runner did not end normally
  std::string transcript;                // the transcript's text
  std::string soundLog;                  // the sound log's text
  std::string output;                    // what the runner wrote on its standard output and error
  std::filesystem::path screenshotPath;  // the PNG of the last screen (absent if none was written)
  std::filesystem::path evidenceDir;     // where the three files lie

  HeadlessRun() = default;
  HeadlessRun(HeadlessRun&& other) noexcept;
  HeadlessRun& operator=(HeadlessRun&& other) noexcept;
  ~HeadlessRun();
};

// Runs calcuvane-headless --dir directory plus arguments (for example
// {"--keys", "1{enter}", "--start", "2026-03-02 10:00:00"}), adding its own
// --transcript, --screenshot and --sound unless arguments name them.
HeadlessRun RunHeadless(const std::filesystem::path& directory, const std::vector<std::string>& arguments);

// A fresh directory for the tutor holding a copy of this build's PAK folder
// (as "PAK"), removed when it goes. Files by host path relative to it.
class TutorDirectory {
 public:
  TutorDirectory();
  ~TutorDirectory();
  TutorDirectory(const TutorDirectory&) = delete;
  TutorDirectory& operator=(const TutorDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string ReadFile(const std::string& relative) const;  // empty when missing
  void WriteFile(const std::string& relative, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// The whole of a host file; empty when missing.
std::string ReadHostFile(const std::filesystem::path& path);

// This build's PAK folder (the glyph sheet, pictures, texts and printer descriptions).
std::filesystem::path BuildPakPath();

// The runner this build made (CALCUVANE_HEADLESS in the environment overrides it).
std::filesystem::path HeadlessRunnerPath();

}  // namespace test_support

// A host program that cannot do its work says so in one line, "PROGRAM:
// reason", on standard error, and ends with status 1.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Ran {
  int status = -1;
  std::string errors;
};

// Runs the command with standard output thrown away and standard error read.
Ran RunCapturing(const std::string& command) {
  Ran ran;
  std::FILE* pipe = popen((command + " 2>&1 >/dev/null").c_str(), "r");
  if (!pipe) return ran;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) ran.errors += buffer;
  const int status = pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

TEST(FailureReport, EachToolSaysWhoFailedAndWhyInOneLine) {
  const std::string missing = "/nonexistent-calcuvane-folder/file";
  const struct {
    std::string program, arguments, name;
  } cases[] = {
      {CALCUVANE_PICTURE_TOOL, missing + ".png " + missing + ".pcx", "calcuvane-picture"},
      {CALCUVANE_PRINTER_DESCRIPTION_TOOL, "compile " + missing + ".txt " + missing + ".pd",
       "calcuvane-printer-description"},
      {CALCUVANE_PRINTER_DESCRIPTION_TOOL, "dump " + missing + ".pd", "calcuvane-printer-description"},
  };
  for (const auto& c : cases) {
    const Ran ran = RunCapturing(c.program + " " + c.arguments);
    EXPECT_EQ(ran.status, 1) << c.arguments;
    EXPECT_EQ(ran.errors.rfind(c.name + ": ", 0), 0u) << ran.errors;
    EXPECT_GT(ran.errors.size(), c.name.size() + 3) << "a reason follows the name";
    EXPECT_EQ(ran.errors.find('\n'), ran.errors.size() - 1) << ran.errors;
  }
}

}  // namespace

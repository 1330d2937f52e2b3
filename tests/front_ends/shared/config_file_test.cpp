/*
 * Checks how settings read from a conf file are merged into a program's argument list. Each test
 * passes a command line through Expand, which builds the arguments and returns the verdict, the
 * resulting words and the error text. Tests that need a file write it into a folder of their own
 * first.
 */
#include "front_ends/shared/config_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_headless.h"

namespace {

// The list ends at the null pointer. "--config" is not in it, so a "config" line inside a file is
// expected to be refused as unknown.
const char* const kKnown[] = {"--records", "--listen", "--name", nullptr};

struct Expanded {
  bool ok;
  std::vector<std::string> words;  // argv after argv[0]
  std::string error;
};

Expanded Expand(std::vector<const char*> args) {
  args.insert(args.begin(), "program");
  const config_file::Arguments arguments(static_cast<int>(args.size()), args.data(), kKnown);
  Expanded expanded;
  expanded.ok = arguments.Ok(expanded.error);
  // Copied into strings because the Arguments object ends with this call.
  for (int i = 1; i < arguments.Count(); ++i) expanded.words.emplace_back(arguments.Values()[i]);
  return expanded;
}

TEST(ConfigFile, ASettingALineBecomesItsOptionAheadOfTheCommandLine) {
  test_support::TutorDirectory folder;
  // The carriage return goes and the space inside "/srv/class one" stays. A # after blanks starts
  // a comment, while the one in "c#2" belongs to the value.
  folder.WriteFile("a.conf",
                   "# the class\n"
                   "\n"
                   "records /srv/class one\r\n"
                   "  listen\t0.0.0.0:8080   # every network\n"
                   "name vm.school.lan\n"
                   "name c#2\n");
  const std::string conf = (folder.Path() / "a.conf").string();
  // File settings come first even though "--listen" precedes "--config" here, and both "--name"
  // lines survive in file order.
  const Expanded got = Expand({"--listen", "127.0.0.1:0", "--config", conf.c_str(), "--name", "x"});
  ASSERT_TRUE(got.ok) << got.error;
  EXPECT_EQ(got.words,
            (std::vector<std::string>{"--records", "/srv/class one", "--listen", "0.0.0.0:8080", "--name",
                                      "vm.school.lan", "--name", "c#2", "--listen", "127.0.0.1:0", "--name", "x"}));
}

TEST(ConfigFile, AFileThatCannotBeUsedIsRefusedWithWhereAndWhy) {
  test_support::TutorDirectory folder;
  const struct {
    const char* text;
    const char* reason;  // after the file's path
  } cases[] = {
      {"records /a\nport 80\n", ":2: unknown setting port"},
      {"--records /a\n", ":1: unknown setting --records"},
      {"listen\n", ":1: listen needs a value"},
      {"config other.conf\n", ":1: unknown setting config"},
  };
  const std::string conf = (folder.Path() / "a.conf").string();
  for (const auto& c : cases) {
    // Each case overwrites the same file, so one path prefixes every expected error.
    folder.WriteFile("a.conf", c.text);
    const Expanded got = Expand({"--config", conf.c_str()});
    EXPECT_FALSE(got.ok) << c.text;
    EXPECT_EQ(got.error, conf + c.reason) << c.text;
  }
}

TEST(ConfigFile, AMissingFileOrValueOrAFolderIsRefused) {
  Expanded got = Expand({"--config", "/no/such/file.conf"});
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.error, "--config /no/such/file.conf cannot be read");
  test_support::TutorDirectory folder;
  const std::string path = folder.Path().string();
  got = Expand({"--config", path.c_str()});
  EXPECT_FALSE(got.ok) << "a folder is no conf file";
  EXPECT_EQ(got.error, "--config " + path + " cannot be read");
  got = Expand({"--records", "x", "--config"});
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.error, "--config needs a value");
}

TEST(ConfigFile, WithoutConfigTheCommandLineIsUnchanged) {
  // An option outside kKnown passes when it comes from the command line.
  const Expanded got = Expand({"--records", "x", "--unknown", "y"});
  ASSERT_TRUE(got.ok);
  EXPECT_EQ(got.words, (std::vector<std::string>{"--records", "x", "--unknown", "y"}));
}

}  // namespace

// Where a desktop tutor keeps its records and finds PAK\: the order of the
// command line, the environment, the folder it starts from, its build and
// its installed data.
#include "front_ends/shared/tutor_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A host with an installed tutor (prefix/bin, prefix/share/calcuvane/PAK), a
// build (build/ beside its PAK), a classroom folder holding a PAK of its own,
// a plain folder, a home and a data folder of a teacher's own.
class TutorFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "calcuvane-folders-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    for (const char* folder :
         {"prefix/bin", "prefix/share/calcuvane/PAK", "build/PAK", "class/Pak", "plain", "home", "mine", "shared"})
      fs::create_directories(root_ / folder);
  }
  void TearDown() override { fs::remove_all(root_); }

  // A folder under the root; "=NAME" stands as it is, "" for nothing.
  std::string At(const std::string& relative) const {
    if (relative.empty() || relative[0] == '=') return relative.substr(relative.empty() ? 0 : 1);
    return (root_ / relative).string();
  }

  fs::path root_;
};

struct Case {
  const char* name;
  std::vector<const char*> arguments;  // after the program's name; folders relative to the host's root
  runner::Surroundings around;         // the same
  const char* records;                 // expected, relative to the root
  const char* data;                    // "" for the PAK of the records folder
  runner::FolderFault fault;
};

constexpr const char* kInstalled = "prefix/bin/calcuvane";
constexpr const char* kInstalledPak = "prefix/share/calcuvane/PAK";
constexpr runner::FolderFault kNone = runner::FolderFault::None;
constexpr runner::FolderFault kUnusable = runner::FolderFault::Unusable;

// Surroundings: CALCUVANE_RECORDS, CALCUVANE_DATA, XDG_DATA_HOME, HOME, the program, the start folder.
// clang-format off
const Case kCases[] = {
    {"DirAsItStandsWhateverTheEnvironment", {"--dir", "plain"},
     {"shared", "mine", "", "home", kInstalled, "class"}, "plain", "", kNone},
    {"DirWithData", {"--dir", "plain", "--data", "mine"},
     {"", "", "", "home", kInstalled, "plain"}, "plain", "mine", kNone},
    {"RecordsOptionBeforeTheVariable", {"--records", "plain"},
     {"shared", "", "", "home", kInstalled, "class"}, "plain", kInstalledPak, kNone},
    {"RecordsVariable", {},
     {"shared", "", "", "home", kInstalled, "class"}, "shared", kInstalledPak, kNone},
    {"RecordsVariableNotAFolder", {},
     {"missing", "", "", "home", kInstalled, "plain"}, "", "", kUnusable},
    {"StartedFromAFolderWithPak", {},
     {"", "", "", "home", kInstalled, "class"}, "class", "", kNone},
    {"PakBesideNamedRecordsOverridesTheInstalled", {"--records", "class"},
     {"", "", "", "home", kInstalled, "plain"}, "class", "", kNone},
    {"RunFromItsBuild", {},
     {"", "", "", "home", "build/calcuvane", "plain"}, "plain", "build/PAK", kNone},
    {"InstalledUsesXdgDataHome", {},
     {"", "", "home/xdg", "home", kInstalled, "plain"}, "home/xdg/calcuvane", kInstalledPak, kNone},
    {"InstalledUsesHomeWhenXdgIsRelative", {},
     {"", "", "=xdg", "home", kInstalled, "plain"}, "home/.local/share/calcuvane", kInstalledPak, kNone},
    {"NoHomeAtAll", {},
     {"", "", "", "", kInstalled, "plain"}, "", "", runner::FolderFault::CannotCreate},
    {"DataVariable", {"--records", "plain"},
     {"", "mine", "", "home", kInstalled, "plain"}, "plain", "mine", kNone},
    {"DataOptionBeforeTheVariable", {"--records", "plain", "--data", "build/PAK"},
     {"", "mine", "", "home", "", "plain"}, "plain", "build/PAK", kNone},
    {"DataVariableNotAFolder", {"--records", "plain"},
     {"", "missing", "", "home", kInstalled, "plain"}, "", "", kUnusable},
    {"NoDataAnywhere", {"--records", "plain"},
     {"", "", "", "home", "", "plain"}, "plain", "", kNone},
};
// clang-format on

TEST_F(TutorFolders, FollowTheOrder) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Every folder named, on the command line or around, lies under the root.
    std::vector<std::string> named;
    for (std::size_t i = 0; i < c.arguments.size(); ++i)
      named.push_back(i % 2 == 1 ? At(c.arguments[i]) : std::string(c.arguments[i]));
    std::vector<const char*> argv = {"calcuvane-headless"};
    for (const std::string& argument : named) argv.push_back(argument.c_str());
    runner::Options options;
    std::string error;
    ASSERT_TRUE(runner::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error)) << error;
    const runner::Surroundings around{At(c.around.recordsVariable), At(c.around.dataVariable),
                                      At(c.around.xdgDataHome),     At(c.around.home),
                                      At(c.around.executable),      At(c.around.startFolder)};
    platform::MachineConfig machine;
    EXPECT_EQ(runner::ChooseFolders(options, around, machine, error), c.fault) << error;
    if (c.fault != runner::FolderFault::None) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(fs::path(machine.directory).lexically_normal(), fs::path(At(c.records)).lexically_normal());
    EXPECT_EQ(fs::path(machine.dataDirectory).lexically_normal(), fs::path(At(c.data)).lexically_normal());
    EXPECT_TRUE(fs::is_directory(machine.directory));
  }
}

TEST_F(TutorFolders, TheRecordsFolderOfTheAccountIsMadeForTheUserAlone) {
  runner::Options options;
  const runner::Surroundings around{"", "", "", At("home"), At("prefix/bin/calcuvane"), At("plain")};
  platform::MachineConfig machine;
  std::string error;
  ASSERT_EQ(runner::ChooseFolders(options, around, machine, error), runner::FolderFault::None) << error;
  struct stat info;
  for (const char* made : {"home/.local", "home/.local/share", "home/.local/share/calcuvane"}) {
    ASSERT_EQ(::stat(At(made).c_str(), &info), 0) << made;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
  }
  // A file where the folder should be is no folder.
  fs::remove_all(At("home/.local"));
  std::FILE* blocker = std::fopen(At("home/.local").c_str(), "w");
  ASSERT_NE(blocker, nullptr);
  std::fclose(blocker);
  EXPECT_EQ(runner::ChooseFolders(options, around, machine, error), runner::FolderFault::CannotCreate);
}

TEST(InstalledDataFolder, IsTheShareBesideTheProgramsFolder) {
  EXPECT_EQ(runner::InstalledDataFolder("/usr/bin/calcuvane"), "/usr/share/calcuvane");
  EXPECT_EQ(runner::InstalledDataFolder("/tmp/root/usr/local/bin/calcuvane-headless"),
            "/tmp/root/usr/local/share/calcuvane");
}

}  // namespace

// The class server's settings as a service gives them: a conf file under the
// command line, the secrets from the service manager's credentials folder,
// and a setting that cannot be used refused before anything starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_program.h"
#include "front_ends/server/server_options.h"
#include "run_headless.h"

namespace {

bool Parse(std::vector<std::string> args, class_server::ServerOptions& options, std::string& error) {
  args.insert(args.begin(), "calcuvane-server");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return class_server::ParseServerOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

class ServerSettingsTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (folder_.Path() / name).string(); }
  test_support::TutorDirectory folder_;
};

TEST_F(ServerSettingsTest, TheConfFilesSettingsAreTakenAndTheCommandLineWins) {
  folder_.WriteFile("server.conf", "# the class\nrecords " + folder_.Path().string() +
                                       "\nlisten 0.0.0.0:8080\nteacher-passphrase-file /etc/x/teacher\n");
  class_server::ServerOptions options;
  std::string error;
  ASSERT_TRUE(Parse({"--config", PathOf("server.conf")}, options, error)) << error;
  EXPECT_EQ(options.recordsDir, folder_.Path().string());
  EXPECT_EQ(options.host, "0.0.0.0");
  EXPECT_EQ(options.port, 8080);
  EXPECT_EQ(options.passphraseFile, "/etc/x/teacher");

  options = {};
  ASSERT_TRUE(Parse({"--listen", "127.0.0.1:0", "--config", PathOf("server.conf"), "--teacher-passphrase-file", "t"},
                    options, error))
      << error;
  EXPECT_EQ(options.host, "127.0.0.1");
  EXPECT_EQ(options.port, 0);
  EXPECT_EQ(options.passphraseFile, "t");
}

TEST_F(ServerSettingsTest, EachSecretPresentInTheCredentialsFolderStandsForItsOption) {
  folder_.WriteFile("calcuvane_tls-cert", "cert");
  folder_.WriteFile("tls-key", "key");
  class_server::ServerOptions options;
  std::string error;
  ASSERT_TRUE(Parse({"--records", folder_.Path().string(), "--credentials", folder_.Path().string()}, options, error))
      << error;
  EXPECT_EQ(options.tlsCert, PathOf("calcuvane_tls-cert"));
  EXPECT_EQ(options.tlsKey, PathOf("tls-key"));
  EXPECT_EQ(options.passphraseFile, "") << "a secret that is missing leaves its option off";
  EXPECT_EQ(options.classCodeFile, "");
  folder_.WriteFile("class-code", "maple 42\n");
  options = {};
  ASSERT_TRUE(Parse({"--records", folder_.Path().string(), "--credentials", folder_.Path().string()}, options, error));
  EXPECT_EQ(options.classCodeFile, PathOf("class-code")) << "the one-class server's code is a secret too";

  // Given on the command line, the option wins; a folder that is missing holds none.
  folder_.WriteFile("calcuvane_teacher-passphrase", "chalk\n");
  options = {};
  ASSERT_TRUE(Parse({"--records", folder_.Path().string(), "--teacher-passphrase-file", "mine", "--credentials",
                     folder_.Path().string()},
                    options, error));
  EXPECT_EQ(options.passphraseFile, "mine");
  options = {};
  ASSERT_TRUE(Parse({"--records", folder_.Path().string(), "--credentials", PathOf("none")}, options, error));
  EXPECT_EQ(options.tlsCert, "");
}

TEST_F(ServerSettingsTest, ASettingThatCannotBeUsedStopsTheServerWithStatusTwo) {
  const struct {
    std::string conf;
    std::string said;
  } cases[] = {
      {"listen everywhere\n", "calcuvane-server: --listen everywhere is not HOST:PORT"},
      {"records /a\nport 80\n", "calcuvane-server: " + PathOf("server.conf") + ":2: unknown setting port"},
      {"records " + PathOf("none") + "\n", "calcuvane-server: --records " + PathOf("none") + " is not a folder"},
  };
  for (const auto& c : cases) {
    folder_.WriteFile("server.conf", c.conf);
    test_support::ChildProgram server(
        {CALCUVANE_SERVER_PATH, "--config", PathOf("server.conf"), "--listen", "127.0.0.1:0"}, PathOf("said.txt"));
    EXPECT_EQ(server.Wait(), 2) << c.conf;
    EXPECT_EQ(folder_.ReadFile("said.txt").rfind(c.said, 0), 0u) << folder_.ReadFile("said.txt");
  }
}

}  // namespace

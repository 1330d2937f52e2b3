// A server behind a load balancer: the client's address is taken from
// X-Forwarded-For (and HTTPS from X-Forwarded-Proto) only when the
// connection comes from a trusted proxy, and then every wait, limit and log
// line is the client's; the balancer's own
// connections are not limited per address, nor closed while idle before the
// balancer would close them. From any other peer the header changes nothing.
#include "front_ends/server/trusted_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_program.h"
#include "front_ends/server/server_options.h"
#include "raw_connection.h"
#include "run_headless.h"
#include "server_fixture.h"

namespace server_test {
namespace {

using class_server::AddressRange;
using class_server::ParseAddressRange;
using class_server::TrustedProxies;

constexpr char kBalancer[] = "127.0.0.1";  // the one peer the trusting servers trust
constexpr char kStranger[] = "127.0.0.2";  // a peer no server trusts

TEST(AddressRangeTest, RangesAreReadStrictly) {
  const struct {
    const char* text;
    bool taken;
  } cases[] = {
      {"10.0.0.0/8", true},
      {"127.0.0.1", true},
      {"127.0.0.1/32", true},
      {"::1", true},
      {"2001:db8::/32", true},
      {"fd00::/8", true},
      {"128.0.0.0/1", true},
      {"10.0.0.1/8", false},
      {"2001:db8::1/32", false},
      {"10.0.0.0/33", false},
      {"::/129", false},
      {"0.0.0.0/0", false},
      {"::/0", false},
      {"10.0.0.0/", false},
      {"10.0.0.0/ 8", false},
      {"10.0.0.0/-8", false},
      {"10.0.0.0/+8", false},
      {"10.0.0.0/8/8", false},
      {"10.0.0.0/0008", false},
      {"1.2.3", false},
      {"10.0.0.256", false},
      {"school.example", false},
      {"", false},
      {"::ffff:10.0.0.0/104", false},
      {"fe80::1%lo", false},
      {" 10.0.0.1", false},
  };
  for (const auto& c : cases) {
    AddressRange range;
    std::string error;
    EXPECT_EQ(ParseAddressRange(c.text, range, error), c.taken) << c.text;
    EXPECT_EQ(error.empty(), c.taken) << c.text << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  }
  AddressRange range;
  std::string error;
  ParseAddressRange("10.1.2.3/16", range, error);
  EXPECT_NE(error.find("10.1.0.0/16"), std::string::npos) << "the refusal names the range meant: " << error;
}

TEST(AddressRangeTest, APeerIsTrustedOnlyInsideARange) {
  const TrustedProxies proxies({"127.0.0.1", "fd00::/8", "10.128.0.0/9", "192.168.7.0/25"});
  const struct {
    const char* peer;
    bool trusted;
  } cases[] = {
      {"127.0.0.1", true},     {"127.0.0.2", false},     {"::ffff:127.0.0.1", true}, {"::1", false},
      {"fd12:3456::1", true},  {"fe00::1", false},       {"10.200.1.1", true},       {"10.127.255.255", false},
      {"192.168.7.127", true}, {"192.168.7.128", false}, {"not an address", false},  {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(proxies.Trusts(c.peer), c.trusted) << c.peer;
  EXPECT_FALSE(TrustedProxies().Trusts("127.0.0.1")) << "no proxies: none trusted";
}

// A request from the peer with the given X-Forwarded-For fields; its answer.
std::string Ask(int port, const char* peer, const std::string& path, const std::vector<std::string>& forwardedFor,
                const std::string& more = "") {
  std::string head = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + more;
  for (const std::string& value : forwardedFor) head += "X-Forwarded-For: " + value + "\r\n";
  RawConnection connection(port, peer);
  connection.Send(head + "\r\n");
  return connection.Answer();
}

// The address the log gives the request for the path (its second field).
std::string LoggedClient(const RunningServer& server, const std::string& path) {
  std::istringstream log(server.Log());
  std::string line;
  while (std::getline(log, line)) {
    std::istringstream fields(line);
    std::string day, time, address, method, logged;
    fields >> day >> time >> address >> method >> logged;
    if (logged == path) return address;
  }
  return "(not logged)";
}

class TrustedProxyTest : public ::testing::Test {
 protected:
  ServerSettings Trusting(std::vector<std::string> more = {}) const {
    ServerSettings settings;
    settings.arguments = {"--trusted-proxy", "127.0.0.1/32",    "--trusted-proxy",
                          "10.9.0.0/16",     "--trusted-proxy", "2001:db8:1::/48"};
    settings.arguments.insert(settings.arguments.end(), more.begin(), more.end());
    return settings;
  }
  test_support::TutorDirectory folder_;
};

TEST_F(TrustedProxyTest, TheClientIsTheFirstUntrustedAddressFromTheRight) {
  RunningServer trusting(folder_.Path(), Trusting());
  RunningServer trustingNone(folder_.Path());
  ASSERT_TRUE(trusting.Started()) << trusting.Log();
  ASSERT_TRUE(trustingNone.Started()) << trustingNone.Log();
  const struct {
    bool trustingServer;
    const char* peer;
    std::vector<std::string> forwardedFor;
    const char* client;
  } cases[] = {
      {true, kBalancer, {}, "127.0.0.1"},
      {true, kBalancer, {"10.0.0.1"}, "10.0.0.1"},
      {true, kBalancer, {" 10.0.0.1\t"}, "10.0.0.1"},
      {true, kBalancer, {"10.0.0.5, 10.0.0.6"}, "10.0.0.6"},    // the left one is the client's own say
      {true, kBalancer, {"10.0.0.7, 10.9.0.3"}, "10.0.0.7"},    // an inner balancer passed over
      {true, kBalancer, {"10.0.0.8", "10.9.0.4"}, "10.0.0.8"},  // two fields, joined in order
      {true, kBalancer, {"10.9.0.4", "10.0.0.8, 127.0.0.1"}, "10.0.0.8"},
      {true, kBalancer, {"10.9.0.1, 10.9.0.2"}, "10.9.0.1"},  // every hop trusted: the farthest
      {true, kBalancer, {"banana, 10.0.0.2"}, "10.0.0.2"},    // beyond the client: not read
      {true, kBalancer, {"banana"}, "127.0.0.1"},
      {true, kBalancer, {"10.0.0.1, banana"}, "127.0.0.1"},  // never a guess past a bad entry
      {true, kBalancer, {"10.0.0.9:4711"}, "127.0.0.1"},
      {true, kBalancer, {"10.0.0.256"}, "127.0.0.1"},
      {true, kBalancer, {"10.0.0.1,,10.9.0.1"}, "127.0.0.1"},
      {true, kBalancer, {""}, "127.0.0.1"},
      {true, kBalancer, {"fe80::1%lo"}, "127.0.0.1"},
      {true, kBalancer, {"2001:DB8:0:0::7"}, "2001:db8::7"},  // one spelling for one address
      {true, kBalancer, {"::ffff:10.0.0.3"}, "10.0.0.3"},
      {true, kBalancer, {"2001:db8:2::5, 2001:db8:1::9"}, "2001:db8:2::5"},
      {true, kStranger, {"10.0.0.1"}, "127.0.0.2"},  // a forged header changes nothing
      {true, kStranger, {"127.0.0.1"}, "127.0.0.2"},
      {false, kBalancer, {"10.0.0.1"}, "127.0.0.1"},
  };
  int n = 0;
  for (const auto& c : cases) {
    RunningServer& server = c.trustingServer ? trusting : trustingNone;
    const std::string path = "/case/" + std::to_string(++n);
    EXPECT_EQ(StatusOf(Ask(server.Port(), c.peer, path, c.forwardedFor)), 404) << path;
    EXPECT_EQ(LoggedClient(server, path), c.client) << path << " from " << c.peer;
  }
  const std::string path = "/case/lower";
  Ask(trusting.Port(), kBalancer, path, {}, "x-forwarded-for: 10.0.0.4\r\n");
  EXPECT_EQ(LoggedClient(trusting, path), "10.0.0.4") << "a field name in any case";
}

TEST_F(TrustedProxyTest, ASignInCookieIsSecureWhenTheBalancerSaysItCameOverHttps) {
  ServerSettings settings = Trusting();
  settings.passphrase = "chalk and slate";
  RunningServer server(folder_.Path(), settings);
  ASSERT_TRUE(server.Started()) << server.Log();
  const struct {
    const char* peer;
    const char* proto;
    bool secure;
  } cases[] = {
      {kBalancer, "X-Forwarded-Proto: https\r\n", true},        {kBalancer, "x-forwarded-proto: HTTPS\r\n", true},
      {kBalancer, "X-Forwarded-Proto: https, http\r\n", false},  // the nearest hop's word
      {kBalancer, "X-Forwarded-Proto: http\r\n", false},        {kBalancer, "", false},
      {kStranger, "X-Forwarded-Proto: https\r\n", false},
  };
  for (const auto& c : cases) {
    const std::string answer = Ask(server.Port(), c.peer, "/api/class.csv", {},
                                   std::string("Authorization: Basic dGVhY2hlcjpjaGFsayBhbmQgc2xhdGU=\r\n") + c.proto);
    ASSERT_EQ(StatusOf(answer), 200) << answer;
    const std::string cookie = HeaderOf(answer, "Set-Cookie");
    EXPECT_EQ(cookie.find("; Secure") != std::string::npos, c.secure) << c.peer << " " << c.proto << cookie;
  }
}

// A save, with the class code when one is given.
int SaveAs(int port, const char* peer, const std::string& forwardedFor, const char* first, const std::string& code) {
  records::StudentRecord record = Pupil(first, "Proxied");
  Practise(record, 1, 4, 3);
  std::string head = std::string("PUT /api/pupils/Proxied/") + first +
                     " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Calcuvane-Topics: 1\r\nContent-Length: 160\r\n";
  if (!code.empty()) head += "X-Calcuvane-Class-Code: " + code + "\r\n";
  if (!forwardedFor.empty()) head += "X-Forwarded-For: " + forwardedFor + "\r\n";
  RawConnection connection(port, peer);
  connection.Send(head + "\r\n" + Body(record));
  return StatusOf(connection.Answer());
}

TEST_F(TrustedProxyTest, TheWaitAfterAWrongCodeIsTheClientsOwn) {
  folder_.WriteFile("code", "maple 42\n");
  const std::vector<std::string> code = {"--class-code-file", (folder_.Path() / "code").string()};
  ServerSettings trustingSettings = Trusting(code), plainSettings;
  plainSettings.arguments = code;
  // A wait long enough that the next request, however slow the computer, falls inside it.
  trustingSettings.delayUnitMs = plainSettings.delayUnitMs = 1000;
  RunningServer trusting(folder_.Path(), trustingSettings);
  RunningServer trustingNone(folder_.Path(), plainSettings);
  ASSERT_TRUE(trusting.Started()) << trusting.Log();
  ASSERT_TRUE(trustingNone.Started()) << trustingNone.Log();
  const struct {
    RunningServer* server;
    const char* peer;
    const char* forwardedFor;
    const char* code;
    int status;
    const char* why;
  } steps[] = {
      {&trusting, kBalancer, "10.1.0.1", "maple", 401, "a wrong code through the balancer"},
      {&trusting, kBalancer, "10.1.0.1", "maple 42", 429, "that client waits"},
      {&trusting, kBalancer, "10.1.0.2", "maple 42", 204, "another client behind the same balancer does not"},
      {&trusting, kBalancer, "", "maple 42", 204, "nor does the balancer's own request"},
      {&trusting, kStranger, "10.1.0.3", "maple", 401, "a wrong code with a forged header"},
      {&trusting, kStranger, "10.1.0.4", "maple 42", 429, "the wait stays on the real address"},
      {&trusting, kBalancer, "10.1.0.3", "maple 42", 204, "and never lands on the forged one"},
      {&trustingNone, kBalancer, "10.1.0.5", "maple", 401, "a server that trusts no one"},
      {&trustingNone, kBalancer, "10.1.0.6", "maple 42", 429, "holds the peer, whatever the header says"},
  };
  const char* names[] = {"Ann", "Bea", "Cid", "Dot", "Eve", "Fay", "Gus", "Hal", "Ivy"};
  for (std::size_t s = 0; s < std::size(steps); ++s) {
    const auto& step = steps[s];
    EXPECT_EQ(SaveAs(step.server->Port(), step.peer, step.forwardedFor, names[s], step.code), step.status) << step.why;
  }
}

TEST_F(TrustedProxyTest, NewPupilsAreCountedByTheClientBehindTheBalancer) {
  RunningServer server(folder_.Path(), Trusting({"--new-pupils-per-hour", "1"}));
  ASSERT_TRUE(server.Started()) << server.Log();
  EXPECT_EQ(SaveAs(server.Port(), kBalancer, "10.2.0.1", "Ann", ""), 204);
  EXPECT_EQ(SaveAs(server.Port(), kBalancer, "10.2.0.1", "Bob", ""), 429) << "that client's second new pupil";
  EXPECT_EQ(SaveAs(server.Port(), kBalancer, "10.2.0.2", "Bob", ""), 204) << "another client's first";
  EXPECT_EQ(SaveAs(server.Port(), kStranger, "10.2.0.3", "Cal", ""), 204);
  EXPECT_EQ(SaveAs(server.Port(), kStranger, "10.2.0.4", "Dan", ""), 429) << "a stranger is one client, header or not";
}

TEST_F(TrustedProxyTest, ABalancerHoldsAsManyConnectionsAsItCarries) {
  RunningServer server(folder_.Path(), Trusting({"--connections-per-address", "2"}));
  ASSERT_TRUE(server.Started()) << server.Log();
  std::vector<std::unique_ptr<RawConnection>> carried;
  for (int c = 0; c < 40; ++c) carried.push_back(std::make_unique<RawConnection>(server.Port(), kBalancer));
  for (std::size_t c = 0; c < carried.size(); ++c) {
    ASSERT_TRUE(carried[c]->Send("GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Forwarded-For: 10.3.0." +
                                 std::to_string(c) + "\r\n\r\n"));
  }
  for (auto& connection : carried) EXPECT_EQ(StatusOf(connection->Answer()), 200);

  RawConnection first(server.Port(), kStranger), second(server.Port(), kStranger);
  RawConnection third(server.Port(), kStranger);
  EXPECT_TRUE(third.ClosedByServer(std::chrono::seconds(5))) << "any other peer keeps its limit";
  EXPECT_FALSE(first.ClosedByServer(std::chrono::milliseconds(0)));

  // Kept-alive and idle: the stranger's connection is closed after its idle
  // deadline, the balancer's kept for its next request.
  first.Send("GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(StatusOf(first.Answer()), 200);
  EXPECT_TRUE(first.ClosedByServer(std::chrono::seconds(10))) << "idle beyond its deadline";
  EXPECT_FALSE(carried.front()->ClosedByServer(std::chrono::milliseconds(0)));
  carried.front()->Send("GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(StatusOf(carried.front()->Answer()), 200) << "the balancer's connection, idle as long, is still served";
}

// The server on [::1], what it printed and logged in one file.
class ServerOnIpv6Loopback {
 public:
  ServerOnIpv6Loopback(const std::filesystem::path& folder, const char* trusted)
      : out_((folder / ("v6-" + std::string(trusted).substr(0, 3) + ".txt")).string()),
        program_(
            {CALCUVANE_SERVER_PATH, "--records", folder.string(), "--listen", "[::1]:0", "--trusted-proxy", trusted},
            out_) {
    for (int tries = 0; tries < 500 && port_ <= 0; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const std::string said = Said();
      const std::size_t at = said.find("http://[::1]:");
      if (at != std::string::npos) port_ = std::atoi(said.c_str() + at + 13);
    }
  }
  ~ServerOnIpv6Loopback() {
    program_.Kill();
    program_.Wait();
  }
  int Port() const { return port_; }
  std::string Said() const {
    std::ifstream in(out_);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

 private:
  std::string out_;
  test_support::ChildProgram program_;
  int port_ = -1;
};

// One request over IPv6 from ::1; the answer's first bytes.
std::string AskOverIpv6(int port, const std::string& request) {
  const int socket = ::socket(AF_INET6, SOCK_STREAM, 0);
  sockaddr_in6 where = {};
  where.sin6_family = AF_INET6;
  where.sin6_port = htons(static_cast<std::uint16_t>(port));
  where.sin6_addr = in6addr_loopback;
  char answer[512] = {};
  if (::connect(socket, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
      ::send(socket, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
    ::recv(socket, answer, sizeof answer - 1, 0);
  }
  ::close(socket);
  return answer;
}

bool HasIpv6Loopback() {
  const int socket = ::socket(AF_INET6, SOCK_STREAM, 0);
  sockaddr_in6 where = {};
  where.sin6_family = AF_INET6;
  where.sin6_addr = in6addr_loopback;
  const bool bound = socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
  if (socket >= 0) ::close(socket);
  return bound;
}

TEST_F(TrustedProxyTest, ABalancerOnIpv6IsTrustedByItsOwnRange) {
  if (!HasIpv6Loopback()) GTEST_SKIP() << "this computer has no ::1";
  ServerOnIpv6Loopback trusting(folder_.Path(), "::1/128"), trustingIpv4(folder_.Path(), "127.0.0.1");
  ASSERT_GT(trusting.Port(), 0) << trusting.Said();
  ASSERT_GT(trustingIpv4.Port(), 0) << trustingIpv4.Said();
  const std::string request =
      "GET /case/v6 HTTP/1.1\r\nHost: [::1]\r\nX-Forwarded-For: 2001:db8::9, 10.0.0.1\r\nConnection: close\r\n\r\n";
  EXPECT_EQ(StatusOf(AskOverIpv6(trusting.Port(), request)), 404);
  EXPECT_EQ(StatusOf(AskOverIpv6(trustingIpv4.Port(), request)), 404);
  EXPECT_NE(trusting.Said().find(" 10.0.0.1 GET /case/v6 404"), std::string::npos) << trusting.Said();
  EXPECT_NE(trustingIpv4.Said().find(" ::1 GET /case/v6 404"), std::string::npos)
      << "an IPv4 range does not hold an IPv6 peer: " << trustingIpv4.Said();
}

TEST_F(TrustedProxyTest, ARangeThatCannotBeUsedStopsTheServerWithStatusTwo) {
  const struct {
    std::vector<std::string> arguments;
    std::string said;
  } cases[] = {
      {{"--trusted-proxy", "10.0.0.0/33"}, "calcuvane-server: --trusted-proxy 10.0.0.0/33 is not an address"},
      {{"--trusted-proxy", "balancer.lan"}, "calcuvane-server: --trusted-proxy balancer.lan is not an address"},
      {{"--trusted-proxy", "10.0.0.0/0"}, "calcuvane-server: --trusted-proxy 10.0.0.0/0 would trust every"},
      {{"--trusted-proxy", "10.4.0.1/16"}, "calcuvane-server: --trusted-proxy 10.4.0.1/16 has bits set"},
      {{"--trusted-proxy"}, "calcuvane-server: --trusted-proxy needs a value"},
  };
  const std::string said = (folder_.Path() / "said.txt").string();
  for (const auto& c : cases) {
    std::vector<std::string> argv = {CALCUVANE_SERVER_PATH, "--records", folder_.Path().string(), "--listen",
                                     "127.0.0.1:0"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    test_support::ChildProgram server(argv, said);
    EXPECT_EQ(server.Wait(), 2) << c.said;
    const std::string out = folder_.ReadFile("said.txt");
    EXPECT_EQ(out.rfind(c.said, 0), 0u) << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line: " << out;
  }
}

TEST_F(TrustedProxyTest, ProxiesComeFromTheConfFileAndTheCommandLineBoth) {
  folder_.WriteFile("server.conf", "records " + folder_.Path().string() + "\ntrusted-proxy 10.9.0.0/16\n");
  const std::string conf = (folder_.Path() / "server.conf").string();
  const char* argv[] = {"calcuvane-server", "--config", conf.c_str(), "--trusted-proxy", "fd00::/8"};
  class_server::ServerOptions options;
  std::string error;
  ASSERT_TRUE(class_server::ParseServerOptions(5, argv, options, error)) << error;
  EXPECT_EQ(options.trustedProxies, (std::vector<std::string>{"10.9.0.0/16", "fd00::/8"}));

  folder_.WriteFile("server.conf", "trusted-proxy 10.9.0.1/16\n");
  options = {};
  EXPECT_FALSE(class_server::ParseServerOptions(3, argv, options, error));
  EXPECT_EQ(error.rfind("--trusted-proxy 10.9.0.1/16 has bits set", 0), 0u) << error;
}

}  // namespace
}  // namespace server_test

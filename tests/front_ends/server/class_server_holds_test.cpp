// The class server against its own network: connections that trickle or
// wait from many addresses, heads too big or framed two ways, a folder that
// would serve the records, a port already taken. Each case is the
// real server on loopback, driven byte by byte.
#include <atomic>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "raw_connection.h"
#include "run_headless.h"
#include "server_fixture.h"

namespace server_test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Drives a running server mostly through raw connections, so that a test can leave a head
// unfinished, send malformed framing or hold a socket open, which an ordinary HTTP client would
// not do. PupilNumber makes distinct records and PutRequest wraps one in a complete save; the
// tests then look at the status, the server's log or exit code, and the records in folder_.
// Connections stay open as long as their objects live, so the containers holding them are part of
// the load. Where a web folder is needed it is a separate directory, filled before the server
// starts.
std::string PutRequest(const records::StudentRecord& record, const std::string& extraHead = "") {
  const std::string last(record.lastName, strnlen(record.lastName, 16));
  const std::string first(record.firstName, strnlen(record.firstName, 16));
  return "PUT /api/pupils/" + last + "/" + first + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Calcuvane-Topics: 0\r\n" +
         extraHead + "Content-Length: 160\r\n\r\n" + Body(record);
}

// Two letters number the pupils: 2 gives "Pupilac" and 29 gives "Pupilbd". Names stay distinct and
// alphabetic for n from 0 to 675; beyond that n / 26 runs past 'z'.
records::StudentRecord PupilNumber(int n) {
  char last[16] = "Pupil";
  last[5] = static_cast<char>('a' + n / 26);
  last[6] = static_cast<char>('a' + n % 26);
  records::StudentRecord record = Pupil("Sam", last);
  // n % 10 + 1 stays between 1 and 10, so no pupil gets a zero here.
  Practise(record, 0, static_cast<std::int16_t>(n % 10 + 1), 0);
  return record;
}

class ClassServerHoldsTest : public ::testing::Test {
 protected:
  // Runs before each test body, since the test with a thousand sockets needs more open files than
  // a common default limit allows.
  void SetUp() override { RaiseOpenFiles(); }
  test_support::TutorDirectory folder_;
};

// Fifty addresses hold twenty connections each, half of them sending a head
// one byte every three seconds and half sending nothing: the pupils' saves
// from their own addresses are answered all the while, and every one of
// the attackers' connections is closed at its head's deadline.
TEST_F(ClassServerHoldsTest, TricklingAndIdleConnectionsFromFiftyAddressesHoldUpNoSave) {
  RunningServer server(folder_.Path());
  ASSERT_TRUE(server.Started()) << server.Log();
  // The connections are kept here because destroying one would end its hold on the server.
  std::vector<std::unique_ptr<RawConnection>> trickling, idle;
  for (int a = 2; a <= 51; ++a) {
    for (int c = 0; c < 20; ++c) {
      auto connection = std::make_unique<RawConnection>(server.Port(), LoopbackAddress(0, a).c_str());
      ASSERT_TRUE(connection->Connected()) << LoopbackAddress(0, a);
      // Even and odd turns split each address's twenty into ten and ten, which over fifty
      // addresses makes 500 trickling and 500 idle.
      if (c % 2 == 0) {
        // The head stops inside a field with no blank line after it, so each later byte only
        // lengthens that value and the request never becomes complete.
        ASSERT_TRUE(connection->Send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "));
        trickling.push_back(std::move(connection));
      } else {
        idle.push_back(std::move(connection));
      }
    }
  }
  // The clock starts after the last connection is open, so the time spent opening them is not
  // counted against the deadline.
  const auto opened = std::chrono::steady_clock::now();
  // Written by the test's thread and read by the trickling one, hence atomic.
  std::atomic<bool> saving{true};
  std::thread trickle([&] {
    while (saving) {
      // The result of Send is ignored, because the server is expected to close these connections
      // while the loop still runs.
      for (auto& connection : trickling) connection->Send("a");
      // The three seconds are slept in 30 steps of 100 ms, so the thread notices the end soon and
      // join does not wait out a whole pause.
      for (int i = 0; i < 30 && saving; ++i) std::this_thread::sleep_for(milliseconds(100));
    }
  });
  // The vector has its full size before the threads start and each writes only its own element, so
  // no lock is needed. A pupil that never got as far as a status keeps -1 and fails the check.
  std::vector<int> statuses(30, -1);
  std::vector<std::thread> pupils;
  for (int p = 0; p < 30; ++p) {
    // p is captured by value because the loop changes it while the threads run; by reference,
    // several could take the same number.
    pupils.emplace_back([&, p] {
      // The pupils' addresses come from group 1 and the held connections' from group 0, so no
      // pupil shares an address with them.
      RawConnection pupil(server.Port(), LoopbackAddress(1, p + 1).c_str());
      pupil.Send(PutRequest(PupilNumber(p)));
      statuses[p] = StatusOf(pupil.Answer());
    });
  }
  // The statuses may be read only after every pupil's thread has been joined.
  for (std::thread& pupil : pupils) pupil.join();
  for (int p = 0; p < 30; ++p) EXPECT_EQ(statuses[p], 204) << "pupil " << p;
  EXPECT_EQ(StoredRecords(folder_.Path()).size(), 30u);
  // Without this the saves might have succeeded merely because the server had already dropped the
  // load. A wait of zero asks about this moment only.
  EXPECT_FALSE(trickling.front()->ClosedByServer(milliseconds(0))) << "the saves went through while they were held";

  for (auto* group : {&trickling, &idle}) {
    // These are EXPECT and not ASSERT on purpose of order: a return before the join below would
    // destroy a running thread and end the whole program.
    for (auto& connection : *group) EXPECT_TRUE(connection->ClosedByServer(seconds(15)));
  }
  // Cleared only after the closings were seen, so bytes kept arriving right up to the deadline.
  saving = false;
  trickle.join();
  // Each wait above may take up to 15 seconds by itself; this bounds them together. A deadline
  // that started anew with each byte would never pass, as one comes about every three seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - opened, seconds(15)) << "a head's deadline is not moved by its bytes";
}

TEST_F(ClassServerHoldsTest, OneAddressHoldsNoMoreConnectionsThanItsShare) {
  ServerSettings settings;
  settings.arguments = {"--connections-per-address", "8"};
  RunningServer server(folder_.Path(), settings);
  ASSERT_TRUE(server.Started()) << server.Log();
  std::vector<std::unique_ptr<RawConnection>> held;
  // These eight send nothing and still count: the share is of open connections, not of requests.
  for (int c = 0; c < 8; ++c) held.push_back(std::make_unique<RawConnection>(server.Port(), "127.0.0.9"));
  RawConnection ninth(server.Port(), "127.0.0.9");
  EXPECT_TRUE(ninth.ClosedByServer(seconds(5))) << "the ninth from one address is closed at once";

  RawConnection pupil(server.Port(), "127.0.1.9");
  pupil.Send(PutRequest(PupilNumber(1)));
  EXPECT_EQ(StatusOf(pupil.Answer()), 204) << "another address is served";
  // Destroying the last one frees its slot, and the pause gives the server time to notice before
  // the address tries again.
  held.pop_back();
  std::this_thread::sleep_for(milliseconds(200));
  RawConnection again(server.Port(), "127.0.0.9");
  again.Send("GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(StatusOf(again.Answer()), 200) << "a slot given back is taken again";
}

// The number in each name keeps the fields distinct, so a refusal cannot be put down to a repeated
// field.
std::string Fields(int count) {
  std::string fields;
  for (int i = 0; i < count; ++i) fields += "X-Field-" + std::to_string(i) + ": a\r\n";
  return fields;
}

// A head over its bounds, or framed so that two readers could read two
// different requests in it, is refused before anything is read or saved.
TEST_F(ClassServerHoldsTest, HeadsOverTheirBoundsOrFramedTwoWaysAreRefused) {
  RunningServer server(folder_.Path());
  ASSERT_TRUE(server.Started()) << server.Log();
  const std::string body = Body(PupilNumber(2));
  // The path must name the pupil in the body: PupilNumber(2) is Sam Pupilac. The head is left open
  // so that each case can add its own framing fields.
  const std::string put = "PUT /api/pupils/Pupilac/Sam HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Calcuvane-Topics: 0\r\n";
  // a0 is 160 in hexadecimal, the record's size; the chunk of size 0 and the blank line end the
  // body.
  const std::string chunked = "a0\r\n" + body + "\r\n0\r\n\r\n";
  // Host counts as a field, so 99 more make exactly 100 and pass, while 100 more make 101 and get
  // 431. The last two cases send the same save with one framing each, which shows that the
  // refusals above come from the combination and not from either form alone.
  const struct {
    const char* what;
    std::string request;
    int status;
  } cases[] = {
      {"99 fields and Host", "GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\n" + Fields(99) + "\r\n", 200},
      {"101 fields", "GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\n" + Fields(100) + "\r\n", 431},
      {"20,000 fields", "GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\n" + Fields(20000) + "\r\n", 431},
      {"a 17 KiB field",
       "GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Big: " + std::string(17 * 1024, 'a') + "\r\n\r\n", 431},
      {"no Host", "GET /api/status HTTP/1.1\r\n\r\n", 400},
      {"two Hosts", "GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\nHost: evil.example\r\n\r\n", 400},
      {"two lengths", put + "Content-Length: 160\r\nContent-Length: 160\r\n\r\n" + body, 400},
      {"two different lengths", put + "Content-Length: 160\r\nContent-Length: 0\r\n\r\n" + body, 400},
      {"chunked and a length", put + "Transfer-Encoding: chunked\r\nContent-Length: 160\r\n\r\n" + chunked, 400},
      {"a length and chunked", put + "Content-Length: 160\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked, 400},
      {"gzip", put + "Transfer-Encoding: gzip\r\n\r\n" + body, 400},
      {"gzip, chunked", put + "Transfer-Encoding: gzip, chunked\r\n\r\n" + chunked, 400},
      {"chunked alone", put + "Transfer-Encoding: chunked\r\n\r\n" + chunked, 204},
      {"a length alone", put + "Content-Length: 160\r\n\r\n" + body, 204},
  };
  for (const auto& c : cases) {
    // A new connection for each case keeps bytes left over from a refused request out of the next
    // one.
    RawConnection connection(server.Port());
    connection.Send(c.request);
    EXPECT_EQ(StatusOf(connection.Answer()), c.status) << c.what;
  }
  // Both accepted saves name the same pupil, so two 204 answers leave one record.
  EXPECT_EQ(StoredRecords(folder_.Path()).size(), 1u) << "only the well-framed saves were made";
}

TEST_F(ClassServerHoldsTest, TheRecordsAreNeverAmongThePagesFiles) {
  folder_.WriteFile("studat.dat", Body(PupilNumber(3)));
  ServerSettings same;
  // Serving pages from the folder that holds the records has to be refused at start, before a port
  // is opened to pupils.
  same.webDir = folder_.Path().string();
  RunningServer refused(folder_.Path(), same);
  EXPECT_FALSE(refused.Started());
  // Exit code 2 stands for a bad setting; a taken port gives 1 in a later test.
  EXPECT_EQ(refused.Stop(), 2) << "a bad setting";
  EXPECT_NE(refused.Log().find("page's folder"), std::string::npos) << refused.Log();

  test_support::TutorDirectory web;
  web.WriteFile("index.html", "<!DOCTYPE html><title>tutor</title>");
  // The files really exist in the web folder, so a 404 below means that the name was refused, not
  // that nothing was found. The capitals matter where the file system ignores case, since there
  // both spellings open the same file.
  for (const char* name : {"studat.dat", "studat.lck", "STUDAT.DAT", "studat.dat.damaged-20260105-090000"})
    web.WriteFile(name, Body(PupilNumber(3)));
  ServerSettings apart;
  apart.webDir = web.Path().string();
  RunningServer server(folder_.Path(), apart);
  ASSERT_TRUE(server.Started()) << server.Log();
  httplib::Client client = server.Client();
  for (const char* path : {"/studat.dat", "/studat.lck", "/STUDAT.DAT", "/studat.dat.damaged-20260105-090000"}) {
    const auto answer = client.Get(path);
    // The result is empty when no answer came, so it must be tested before its status is read.
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 404) << path;
  }
  // The front page comes from the same folder, which rules out that the 404s came from a folder
  // not served at all.
  EXPECT_EQ(client.Get("/")->status, 200);
}

TEST_F(ClassServerHoldsTest, ASecondServerOnATakenPortRefusesToStart) {
  RunningServer first(folder_.Path());
  ASSERT_TRUE(first.Started()) << first.Log();
  // The second server has a folder of its own, so that only the port can be what stops it.
  test_support::TutorDirectory other;
  ServerSettings settings;
  settings.arguments = {"--listen", "127.0.0.1:" + std::to_string(first.Port())};
  RunningServer second(other.Path(), settings);
  EXPECT_FALSE(second.Started());
  EXPECT_EQ(second.Stop(), 1);
  EXPECT_NE(second.Log().find("the port is taken"), std::string::npos) << second.Log();
  // The first line is what announces the address, so it must stay empty when the server could not
  // listen.
  EXPECT_EQ(second.FirstLine(), "") << "it never says pupils may open it";
}

TEST_F(ClassServerHoldsTest, AMissingPageIsSaidOnTheConsoleAtStart) {
  test_support::TutorDirectory empty;
  ServerSettings settings;
  settings.webDir = empty.Path().string();
  RunningServer server(folder_.Path(), settings);
  // A missing page does not stop the server: it starts, and the log names the command that builds
  // the page.
  ASSERT_TRUE(server.Started()) << server.Log();
  EXPECT_NE(server.Log().find("make web"), std::string::npos) << server.Log();
}

// Any address but this computer's is another server's, as is any name but
// its own and those it was given; the refusal says how to give one.
TEST_F(ClassServerHoldsTest, OnlyItsOwnNamesAndTheGivenOnesAreAnswered) {
  ServerSettings settings;
  // One name and one address are given, to show that the option takes either and may be repeated.
  settings.arguments = {"--name", "tutor.school.lan", "--name", "10.20.30.40"};
  RunningServer server(folder_.Path(), settings);
  ASSERT_TRUE(server.Started()) << server.Log();
  // The accepted hosts include one in other letter case with a final dot, which is the same DNS
  // name. The refused ones include near misses: the parent domain, the next address, and a name
  // that merely begins with the server's own address.
  const struct {
    const char* host;
    int status;
  } cases[] = {
      {"127.0.0.1", 200},   {"localhost", 200},        {"tutor.school.lan", 200}, {"TUTOR.school.lan.", 200},
      {"10.20.30.40", 200}, {"8.8.8.8", 421},          {"[2001:db8::1]", 421},    {"school.lan", 421},
      {"10.20.30.41", 421}, {"127.0.0.1.nip.io", 421},
  };
  for (const auto& c : cases) {
    // The connection goes to the same loopback port each time; only the Host field differs, so the
    // status depends on that alone.
    RawConnection connection(server.Port());
    connection.Send(std::string("GET /api/status HTTP/1.1\r\nHost: ") + c.host + "\r\n\r\n");
    const std::string answer = connection.Answer();
    EXPECT_EQ(StatusOf(answer), c.status) << c.host;
    if (c.status == 421) {
      EXPECT_NE(answer.find("--name"), std::string::npos) << c.host << ": " << answer;
    }
  }
}

// A revisit asks after each file and gets 304 for what it has; the
// WebAssembly comes in the coding the browser takes, as the build made it.
TEST_F(ClassServerHoldsTest, ThePagesFilesAreAskedAfterAndComeCompressedAsTheBrowserTakesThem) {
  test_support::TutorDirectory web;
  web.WriteFile("index.html", "<!DOCTYPE html><title>tutor</title><script>go()</script>");
  web.WriteFile("index.wasm", std::string(4000, 'w'));
  // The content is plain text and not real gzip data, so finding it unchanged in the answer proves
  // that the stored copy was sent and nothing was compressed on the way.
  web.WriteFile("index.wasm.gz", "made by gzip");
  web.WriteFile("index.js", "script();");
  web.WriteFile("index.js.gz", "stale");
  // The copy is set one hour older than its source explicitly, since files written moments apart
  // could carry the same time.
  std::filesystem::last_write_time(web.Path() / "index.js.gz",
                                   std::filesystem::last_write_time(web.Path() / "index.js") - std::chrono::hours(1));
  ServerSettings settings;
  settings.webDir = web.Path().string();
  RunningServer server(folder_.Path(), settings);
  ASSERT_TRUE(server.Started()) << server.Log();
  // Each line in head must bring its own line end; the last one added here closes the head, also
  // when head is empty.
  const auto get = [&](const std::string& path, const std::string& head) {
    RawConnection connection(server.Port());
    connection.Send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + head + "\r\n");
    return connection.Answer();
  };
  const std::string coded = get("/index.wasm", "Accept-Encoding: gzip, deflate, br\r\n");
  EXPECT_EQ(StatusOf(coded), 200);
  EXPECT_EQ(HeaderOf(coded, "Content-Encoding"), "gzip");
  EXPECT_EQ(HeaderOf(coded, "Content-Type"), "application/wasm");
  // Vary tells a cache that the answer depends on Accept-Encoding, so that it does not give the
  // compressed copy to a browser that cannot read it.
  EXPECT_EQ(HeaderOf(coded, "Vary"), "Accept-Encoding");
  EXPECT_EQ(BodyOf(coded), "made by gzip");
  // Three ways of not taking gzip: no field, only identity, and gzip with q=0, which forbids it
  // although the word is there. A mere search for "gzip" would get the last one wrong.
  for (const char* refusing : {"", "Accept-Encoding: identity\r\n", "Accept-Encoding: br, gzip;q=0\r\n"}) {
    const std::string plain = get("/index.wasm", refusing);
    EXPECT_EQ(HeaderOf(plain, "Content-Encoding"), "") << refusing;
    EXPECT_EQ(BodyOf(plain).size(), 4000u) << refusing;
  }
  EXPECT_EQ(BodyOf(get("/index.js", "Accept-Encoding: gzip\r\n")), "script();") << "a coded copy older than the file";

  const std::string page = get("/", "");
  EXPECT_EQ(HeaderOf(page, "Cache-Control"), "no-cache");
  const std::string etag = HeaderOf(page, "ETag"), modified = HeaderOf(page, "Last-Modified");
  // Both must be present, or the conditional requests below would ask with empty values and prove
  // nothing.
  ASSERT_FALSE(etag.empty());
  ASSERT_FALSE(modified.empty());
  // Each field is sent alone, so either is shown to be enough for a 304.
  for (const std::string& asking : {"If-None-Match: " + etag, "If-Modified-Since: " + modified}) {
    const std::string again = get("/", asking + "\r\n");
    EXPECT_EQ(StatusOf(again), 304) << asking;
    EXPECT_EQ(BodyOf(again), "") << asking;
  }
  // A tag that does not match must bring the whole page again, otherwise a changed page would
  // never reach the browser.
  EXPECT_EQ(StatusOf(get("/", "If-None-Match: \"other\"\r\n")), 200);
  // With a shared tag, a browser holding one coding could be told 304 for the other.
  EXPECT_NE(HeaderOf(get("/index.wasm", "Accept-Encoding: gzip\r\n"), "ETag"), HeaderOf(get("/index.wasm", ""), "ETag"))
      << "each coding its own tag";
}

TEST_F(ClassServerHoldsTest, OverTlsBrowsersAreToldToKeepToIt) {
  ServerSettings settings;
  settings.tls = true;
  RunningServer server(folder_.Path(), settings);
  ASSERT_TRUE(server.Started()) << server.Log();
  const auto answer = server.Client().Get("/api/status");
  ASSERT_TRUE(answer);
  // Only the presence of max-age is asked for, so the length of time may change without touching
  // this test.
  EXPECT_NE(answer->get_header_value("Strict-Transport-Security").find("max-age="), std::string::npos);
}

}  // namespace
}  // namespace server_test

// PRN through a real print spooler: a private scheduler with a raw test
// queue as the default printer, whose device is a socket this test listens
// on, so the bytes the printer would get can be compared with the printed
// file. Skipped where the scheduler is not installed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "input/input.h"
#include "printed_pages.h"
#include "printing/printing.h"
#include "test_machine.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string Find(const char* program) {
  for (const char* dir : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
    fs::path path = fs::path(dir) / program;
    if (::access(path.c_str(), X_OK) == 0) return path.string();
  }
  return "";
}

pid_t Spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

int RunToEnd(const std::vector<std::string>& arguments) {
  pid_t pid = Spawn(arguments);
  if (pid < 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The printer at the other end of the queue: takes one connection and
// keeps every byte until the spooler hangs up.
class CapturingPrinter {
 public:
  CapturingPrinter() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(listener_, 1) == 0 &&
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
      port_ = ntohs(address.sin_port);
    }
    received_ = std::async(std::launch::async, [this] {
      std::string bytes;
      int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) return bytes;
      char buffer[4096];
      for (ssize_t n; (n = ::read(connection, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
      ::close(connection);
      return bytes;
    });
  }
  ~CapturingPrinter() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
  }
  int Port() const { return port_; }
  // The job's bytes, or nothing if none came within the time.
  bool Wait(std::string& bytes) {
    if (received_.wait_for(std::chrono::seconds(30)) != std::future_status::ready) return false;
    bytes = received_.get();
    return true;
  }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::future<std::string> received_;
};

// A scheduler of the test's own, in a folder of its own.
class PrivateSpooler {
 public:
  explicit PrivateSpooler(const std::string& cupsd)
      : cupsd_(cupsd), dir_(fs::temp_directory_path() / ("calcuvane-cups-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    for (const char* sub : {"spool", "tmp", "cache", "state", "log", "root"}) fs::create_directories(dir_ / sub);
    socket_ = (dir_ / "cups.sock").string();
    std::ofstream(dir_ / "cupsd.conf") << "Listen " << socket_ << "\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                       << "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                       << "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                       << "    Allow all\n  </Limit>\n</Policy>\n";
    std::ofstream(dir_ / "cups-files.conf")
        << "ServerRoot " << (dir_ / "root").string() << "\nRequestRoot " << (dir_ / "spool").string() << "\nTempDir "
        << (dir_ / "tmp").string() << "\nCacheDir " << (dir_ / "cache").string() << "\nStateDir "
        << (dir_ / "state").string() << "\nErrorLog " << (dir_ / "log/error_log").string() << "\nAccessLog "
        << (dir_ / "log/access_log").string() << "\nPageLog " << (dir_ / "log/page_log").string()
        << "\nFileDevice Yes\n";
    ::setenv("CUPS_SERVER", socket_.c_str(), 1);
    Start();
  }
  // Starts the scheduler (again, after Stop: its queues are kept).
  void Start() {
    if (pid_ > 0) return;
    pid_ = Spawn({cupsd_, "-f", "-c", (dir_ / "cupsd.conf").string(), "-s", (dir_ / "cups-files.conf").string()});
    for (int i = 0; i < 200 && pid_ > 0 && !fs::exists(socket_); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~PrivateSpooler() {
    Stop();
    ::unsetenv("CUPS_SERVER");
    fs::remove_all(dir_);
  }
  bool Running() const { return pid_ > 0 && fs::exists(socket_); }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    fs::remove(socket_);
  }

 private:
  std::string cupsd_;
  fs::path dir_;
  std::string socket_;
  pid_t pid_ = -1;
};

// A queue on a private scheduler whose printer is this test's socket, as
// the default printer; the test is skipped where the scheduler is not installed.
class Spooler : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string cupsd = Find("cupsd");
    std::string lpadmin = Find("lpadmin");
    if (cupsd.empty() || lpadmin.empty()) GTEST_SKIP() << "the CUPS scheduler is not installed";
    spooler = std::make_unique<PrivateSpooler>(cupsd);
    ASSERT_TRUE(spooler->Running()) << "the private scheduler did not start";
    printer = std::make_unique<CapturingPrinter>();
    ASSERT_NE(printer->Port(), 0);
    ASSERT_EQ(RunToEnd({lpadmin, "-p", "calcuvane-test", "-E", "-v",
                        "socket://127.0.0.1:" + std::to_string(printer->Port())}),
              0);
    ASSERT_EQ(RunToEnd({lpadmin, "-d", "calcuvane-test"}), 0);
    lpadmin_ = lpadmin;
  }
  void TearDown() override {
    printer.reset();
    spooler.reset();
  }

  std::unique_ptr<PrivateSpooler> spooler;
  std::unique_ptr<CapturingPrinter> printer;
  std::string lpadmin_;
};

const std::vector<std::string> kWorksheetRun = {"--keys", "4A2{enter}xC5y", "--start", "2026-04-14 11:00:00"};

TEST_F(Spooler, AWorksheetThroughPrnArrivesAtTheDefaultPrinterAsPrinted) {
  test_support::TutorDirectory onPaper;
  printed_pages::UseDescription(onPaper, printed_pages::kFileDescription);
  ASSERT_EQ(test_support::RunHeadless(onPaper.Path(), kWorksheetRun).status, 0);
  std::string printed = onPaper.ReadFile("PRINTOUT.TXT");
  ASSERT_EQ(printed_pages::Lines(printed).size(), 132u);

  // The shipped default description: plain text to PRN.
  test_support::TutorDirectory throughPrn;
  auto run = test_support::RunHeadless(throughPrn.Path(), kWorksheetRun);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.transcript.find("not responding"), std::string::npos);
  std::string received;
  ASSERT_TRUE(printer->Wait(received)) << "no job reached the printer";
  EXPECT_EQ(received, printed);

  // With the scheduler gone there is no print queue at all: the pages become a PDF.
  spooler->Stop();
  auto stopped = test_support::RunHeadless(throughPrn.Path(), kWorksheetRun);
  EXPECT_EQ(stopped.status, 0) << stopped.output;
  EXPECT_EQ(stopped.transcript.find("not responding"), std::string::npos);
  EXPECT_NE(throughPrn.ReadFile("printout-2026-04-14-1100.pdf"), "");
}

// Queues there are, but none is the default: that printer does not respond.
TEST_F(Spooler, NoDefaultPrinterDoesNotRespond) {
  ASSERT_EQ(RunToEnd({lpadmin_, "-p", "calcuvane-other", "-E", "-v", "file:///dev/null"}), 0);
  ASSERT_EQ(RunToEnd({lpadmin_, "-x", "calcuvane-test"}), 0);  // the default goes
  test_support::TutorDirectory throughPrn;
  auto run = test_support::RunHeadless(throughPrn.Path(), {"--keys", "4A2{enter}{esc}C5y"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.transcript.find("Your printer is not responding."), std::string::npos);
}

// Plain text to PRN as the machine's printer description.
void WritePrnDescription(test_support::TestMachine& machine) {
  printing::PrinterDescription description;
  std::string error;
  ASSERT_TRUE(printer_description::ParseTextForm("unitsPerInch 10\ndeviceName \"PRN\"\nfont \"F\" 10 \"\"\n",
                                                 description, error));
  std::uint8_t bytes[printing::kDescriptionBytes];
  printing::EncodePrinterDescription(description, bytes);
  machine.WriteFile("PAK/printer.pd", std::string(reinterpret_cast<char*>(bytes), sizeof bytes));
}

// The spooler goes away in the middle of the job: the pupil is asked, the
// spooler is back when the pupil keeps trying, and the whole document goes
// again as a fresh job.
PrivateSpooler* restartable = nullptr;
int refusalsAsked = 0;
dos::CriticalAction SpoolerBackOnRetry() {
  ++refusalsAsked;
  restartable->Start();
  return dos::CriticalAction::Retry;
}

TEST_F(Spooler, AJobRefusedHalfwayIsSentWholeWhenThePupilKeepsTrying) {
  test_support::TestMachine machine;
  WritePrnDescription(machine);
  restartable = spooler.get();
  refusalsAsked = 0;
  dos::SetCriticalErrorHandler(SpoolerBackOnRetry);
  printing::printAborted = 0;

  ASSERT_EQ(printing::OpenPrinterJob("PAK\\Printer"), 0);
  printing::PrintCentredLine(printing::kMarginEdge, printing::kMarginEdge, "FIRST");
  spooler->Stop();
  printing::PrintCentredLine(printing::kMarginEdge, printing::kMarginEdge, "SECOND");
  printing::ClosePrinterJob();
  dos::SetCriticalErrorHandler(nullptr);

  EXPECT_GE(refusalsAsked, 1);
  EXPECT_EQ(printing::printAborted, 0);
  std::string received;
  ASSERT_TRUE(printer->Wait(received)) << "no job reached the printer";
  EXPECT_EQ(received, std::string(37, ' ') + "FIRST\n\r" + std::string(37, ' ') + "SECOND\n\r");
}

// The spooler goes away while a long job prints and the pupil gives up:
// closing the job then sends nothing more and asks nothing more.
int givingUpAsked = 0;
dos::CriticalAction GiveUpPrinting() {
  ++givingUpAsked;
  printing::printAborted = 1;
  return dos::CriticalAction::Fail;
}

TEST_F(Spooler, AJobGivenUpIsLetGoWithoutAskingAgain) {
  test_support::TestMachine machine;
  WritePrnDescription(machine);
  givingUpAsked = 0;
  dos::SetCriticalErrorHandler(GiveUpPrinting);
  printing::printAborted = 0;

  ASSERT_EQ(printing::OpenPrinterJob("PAK\\Printer"), 0);
  printing::PrintCentredLine(printing::kMarginEdge, printing::kMarginEdge, "FIRST");
  spooler->Stop();
  for (int line = 0; line < 80 && !printing::printAborted; ++line) {
    printing::PrintCentredLine(printing::kMarginEdge, printing::kMarginEdge, std::string(70, 'x').c_str());
  }
  int askedWhilePrinting = givingUpAsked;
  printing::ClosePrinterJob();
  dos::SetCriticalErrorHandler(nullptr);

  EXPECT_EQ(askedWhilePrinting, 1);
  EXPECT_EQ(givingUpAsked, 1);
  EXPECT_NE(printing::printAborted, 0);
  EXPECT_EQ(printing::ActiveJob(), nullptr);
  printing::printAborted = 0;
}

}  // namespace

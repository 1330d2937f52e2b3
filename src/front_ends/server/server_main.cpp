// calcuvane-server: the classroom's side. Serves the tutor's page to every
// pupil's browser, keeps the class's records in one "studat.dat" in the
// class folder (locked and merged as the desktop tutor does), and shows the
// teacher the whole class. Stops cleanly on SIGINT or SIGTERM.
//
// For tests: CALCUVANE_SERVER_DELAY_UNIT_MS stands for the second of the
// teacher's growing wait, CALCUVANE_LOCK_WAIT_MS shortens the wait for the
// class file's lock; --listen 127.0.0.1:0 takes any free port, which the
// line printed at the start names.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "front_ends/server/server_options.h"
#include "front_ends/server/server_routes.h"
#include "front_ends/shared/program_info.h"
#include "records/folder_records.h"

namespace {

constexpr std::size_t kThreads = 64;

constexpr char kProgram[] = "calcuvane-server";

int Refuse(const std::string& why) { return program_info::Fail(kProgram, why); }

std::chrono::milliseconds DelayUnit() {
  const char* unit = std::getenv("CALCUVANE_SERVER_DELAY_UNIT_MS");
  const long ms = unit ? std::strtol(unit, nullptr, 10) : 0;
  return std::chrono::milliseconds(ms > 0 ? ms : 1000);
}

// The address a pupil types: this computer's first network address when
// the server listens on all of them.
std::string AddressToOpen(const std::string& host) {
  if (host != "0.0.0.0" && host != "::") return host.find(':') == std::string::npos ? host : "[" + host + "]";
  ifaddrs* all = nullptr;
  std::string found = "127.0.0.1";
  if (::getifaddrs(&all) != 0) return found;
  for (const ifaddrs* one = all; one; one = one->ifa_next) {
    if (!one->ifa_addr || one->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN];
    const auto* address = reinterpret_cast<const sockaddr_in*>(one->ifa_addr);
    if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) && std::string(text).rfind("127.", 0) != 0) {
      found = text;
      break;
    }
  }
  ::freeifaddrs(all);
  return found;
}

bool ReadTeacherPassphrase(const class_server::ServerOptions& options, std::optional<std::string>& passphrase,
                           std::string& error) {
  if (options.passphraseFile.empty()) return true;
  std::string text;
  if (!class_server::ReadPassphrase(options.passphraseFile, text, error)) return false;
  struct stat info;
  if (::stat(options.passphraseFile.c_str(), &info) == 0 && (info.st_mode & 077))
    program_info::Report(kProgram,
                         options.passphraseFile + " can be read by other users of this computer (chmod 600 it)");
  const bool loopback = options.host == "127.0.0.1" || options.host == "::1" || options.host == "localhost";
  if (options.tlsCert.empty() && !loopback)
    program_info::Report(kProgram,
                         "the teacher's passphrase crosses the network unencrypted; "
                         "give --tls-cert and --tls-key to protect it");
  passphrase = std::move(text);
  return true;
}

// The library listens with a backlog of 5 connections: a classroom of
// thirty computers connecting at once would overflow it and lose requests.
// Listening again on the bound socket widens it.
template <class Base>
class ClassroomServer : public Base {
 public:
  using Base::Base;
  void WidenBacklog() { ::listen(this->svr_sock_, SOMAXCONN); }
};
using PlainServer = ClassroomServer<httplib::Server>;
using TlsServer = ClassroomServer<httplib::SSLServer>;

void WidenBacklog(httplib::Server& http) {
  if (auto* plain = dynamic_cast<PlainServer*>(&http)) plain->WidenBacklog();
  if (auto* tls = dynamic_cast<TlsServer*>(&http)) tls->WidenBacklog();
}

std::unique_ptr<httplib::Server> MakeServer(const class_server::ServerOptions& options) {
  std::unique_ptr<httplib::Server> http;
  if (options.tlsCert.empty())
    http = std::make_unique<PlainServer>();
  else
    http = std::make_unique<TlsServer>(options.tlsCert.c_str(), options.tlsKey.c_str());
  if (!http->is_valid()) return nullptr;
  http->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  // An answer goes out in pieces (the head, then the body): without this, a
  // kept-alive connection waits for the pupil's delayed acknowledgement.
  http->set_tcp_nodelay(true);
  http->set_logger(class_server::LogRequest);
  return http;
}

// SIGINT and SIGTERM, blocked in every thread, are taken here: the server
// stops listening, finishes the requests it has, and main writes the saves
// still waiting.
void StopOnSignal(httplib::Server& http, const sigset_t& signals) {
  int signal = 0;
  ::sigwait(&signals, &signal);
  http.stop();
}

int Serve(const class_server::ServerOptions& options, std::optional<std::string> passphrase) {
  std::unique_ptr<httplib::Server> http = MakeServer(options);
  if (!http) return Refuse("the TLS certificate or key cannot be used");
  // A damaged class file kept aside is news for the teacher: it goes to the log.
  records::FolderOptions folderOptions;
  folderOptions.report = [](const std::string& line) { Refuse(line); };
  records::FolderRecords classRecords(options.recordsDir, folderOptions);
  class_server::ClassServer server{
      class_server::TeacherAccess(std::move(passphrase), DelayUnit()), class_server::SaveQueue(classRecords),
      class_server::WebFiles(options.webDir.empty() ? class_server::DefaultWebDir() : options.webDir),
      class_server::HostNames(options.host, class_server::ComputerNames()), classRecords};
  class_server::AddRoutes(*http, server);
  const int port = options.port == 0 ? http->bind_to_any_port(options.host)
                                     : (http->bind_to_port(options.host, options.port) ? options.port : -1);
  if (port <= 0) return Refuse("cannot listen on " + options.host + ":" + std::to_string(options.port));
  WidenBacklog(*http);
  const std::string base = std::string(options.tlsCert.empty() ? "http" : "https") + "://" +
                           AddressToOpen(options.host) + ":" + std::to_string(port);
  std::printf("calcuvane-server: pupils open %s/ and the teacher %s/class (Ctrl+C stops)\n", base.c_str(),
              base.c_str());
  std::fflush(stdout);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  std::thread stopper(StopOnSignal, std::ref(*http), std::cref(signals));
  const bool listened = http->listen_after_bind();
  if (stopper.joinable()) stopper.join();
  return listened ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Blocked before any thread starts, so that only the stopper takes them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  int status = 0;
  if (program_info::EndsAtOptions(argc, argv, kProgram, class_server::PrintServerHelp, class_server::kServerOptionNames,
                                  status))
    return status;
  class_server::ServerOptions options;
  std::string error;
  if (!class_server::ParseServerOptions(argc, argv, options, error)) return program_info::RefuseUsage(kProgram, error);
  std::optional<std::string> passphrase;
  if (!ReadTeacherPassphrase(options, passphrase, error)) return Refuse(error);
  return Serve(options, std::move(passphrase));
}

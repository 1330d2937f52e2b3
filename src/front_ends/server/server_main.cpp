// calcuvane-server: the classroom's side. Serves the tutor's page to every
// pupil's browser, keeps the class's records in one "studat.dat" in the
// class folder (locked and merged as the desktop tutor does), and shows the
// teacher the whole class. Stops cleanly on SIGINT or SIGTERM.
//
// For tests: CALCUVANE_SERVER_DELAY_UNIT_MS stands for the second of the
// teacher's growing wait, CALCUVANE_LOCK_WAIT_MS shortens the wait for the
// class file's lock, CALCUVANE_PRUNE_EVERY_MS prunes the history at that
// interval; --listen 127.0.0.1:0 takes any free port, which the
// line printed at the start names.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "front_ends/server/district_server.h"
#include "front_ends/server/district_start.h"
#include "front_ends/server/history_pruner.h"
#include "front_ends/server/history_routes.h"
#include "front_ends/server/http_server.h"
#include "front_ends/server/school_server.h"
#include "front_ends/server/server_options.h"
#include "front_ends/server/server_routes.h"
#include "front_ends/server/web_files.h"
#include "front_ends/shared/program_info.h"
#include "records/folder_records.h"
#include "school/folder_directory.h"
#include "school/secrets.h"

namespace {

constexpr char kProgram[] = "calcuvane-server";
// Each server's pool: the database's limit shared by the servers in front of it.
constexpr int kDistrictConnections = 16;

int Refuse(const std::string& why) { return program_info::Fail(kProgram, why); }

void ReportLine(const std::string& line) { program_info::Report(kProgram, line); }

std::chrono::milliseconds DelayUnit() {
  const char* unit = std::getenv("CALCUVANE_SERVER_DELAY_UNIT_MS");
  const long ms = unit ? std::strtol(unit, nullptr, 10) : 0;
  return std::chrono::milliseconds(ms > 0 ? ms : 1000);
}

// CALCUVANE_PRUNE_EVERY_MS: the history is pruned at that interval rather
// than each night (for tests).
std::chrono::milliseconds PruneEvery() {
  const char* every = std::getenv("CALCUVANE_PRUNE_EVERY_MS");
  const long ms = every ? std::strtol(every, nullptr, 10) : 0;
  return std::chrono::milliseconds(ms > 0 ? ms : 0);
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

// Many pupils' connections each hold a file: the soft limit is raised to
// what the system allows.
void RaiseOpenFiles() {
  rlimit files;
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= files.rlim_max) return;
  files.rlim_cur = files.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &files);
}

class_server::HttpSettings TransportSettings(const class_server::ServerOptions& options) {
  class_server::HttpSettings settings;
  settings.host = options.host;
  settings.port = options.port;
  settings.tlsCert = options.tlsCert;
  settings.tlsKey = options.tlsKey;
  settings.connectionsPerAddress = options.connectionsPerAddress;
  settings.trustedProxies = options.trustedProxies;
  settings.mostBodyBytes = class_server::kMostBodyBytes;
  settings.largeBodyBytes = class_server::kMostHistoryBytes;
  settings.takesLargeBody = class_server::TakesHistoryBody;
  // A school's class list comes to its teacher's route as a larger body
  // (in a district, under the school's prefix; a history, within it, is
  // held to its own limit by its route).
  if (!options.schoolDir.empty() || !options.storeUrl.empty()) {
    settings.largeBodyBytes = 1 << 20;
    settings.takesLargeBody = [](const std::string& method, const std::string& target) {
      std::string path = target.substr(0, target.find('?'));
      if (path.rfind("/schools/", 0) == 0) path = path.substr(std::min(path.size(), path.find('/', 9)));
      return class_server::TakesHistoryBody(method, path) ||
             (method == "PUT" && path.rfind("/api/classes/", 0) == 0 && path.size() > 7 &&
              path.compare(path.size() - 7, 7, "/roster") == 0);
    };
  }
  return settings;
}

// SIGINT and SIGTERM, blocked in every thread, are taken here: the server
// stops listening, finishes the requests it has, and main writes the saves
// still waiting.
void StopOnSignal(class_server::HttpServer& http, const sigset_t& signals) {
  int signal = 0;
  ::sigwait(&signals, &signal);
  http.Stop();
}

// What a teacher should know at start: anyone may change the records
// without a class code; without its page the server serves no tutor.
void SayWhatIsMissing(const class_server::ServerOptions& options, bool classCode) {
  if (!classCode)
    program_info::Report(kProgram, "no class code: anyone who can reach this server can change the records");
  if (::access((options.webDir + "/index.html").c_str(), R_OK) != 0)
    program_info::Report(kProgram,
                         "the tutor's page is not in " + options.webDir + ": build it (make web) or give --web DIR");
}

// Listens, says where pupils open it, and serves until SIGINT or SIGTERM.
// `listening` is told the port before the first request.
int ServeWith(const class_server::ServerOptions& options, const class_server::HttpRoutes& routes,
              class_server::HttpLogger logger, const char* teacherPath,
              const std::function<void(int port)>& listening = nullptr) {
  class_server::HttpServer http(TransportSettings(options), routes, std::move(logger));
  std::string error;
  if (!http.Listen(error)) return Refuse(error);
  if (listening) listening(http.Port());
  const std::string base = std::string(options.tlsCert.empty() ? "http" : "https") + "://" +
                           AddressToOpen(options.host) + ":" + std::to_string(http.Port());
  std::printf("calcuvane-server: pupils open %s/ and the teacher %s%s (Ctrl+C stops)\n", base.c_str(), base.c_str(),
              teacherPath);
  std::fflush(stdout);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  std::thread stopper(StopOnSignal, std::ref(http), std::cref(signals));
  http.Run();
  if (stopper.joinable()) stopper.join();
  return 0;
}

int Serve(const class_server::ServerOptions& options, std::optional<std::string> passphrase,
          std::optional<std::string> classCode) {
  SayWhatIsMissing(options, classCode.has_value());
  // A damaged class file kept aside is news for the teacher: it goes to the log.
  records::FolderOptions folderOptions;
  folderOptions.report = [](const std::string& line) { Refuse(line); };
  records::FolderRecords classRecords(options.recordsDir, folderOptions);
  class_server::ClassServer server{
      class_server::TeacherAccess(std::move(passphrase), DelayUnit()),
      class_server::SaveQueue(classRecords),
      class_server::WebFiles(options.webDir),
      class_server::HostNames(options.host, options.names, class_server::ComputerNamesAndAddresses),
      classRecords,
      class_server::CheckLimit(),
      class_server::ClassCode(std::move(classCode), DelayUnit()),
      class_server::NewPupils(static_cast<int>(options.newPupilsPerHour), options.mostPupils),
      class_server::ClassHistory(options.recordsDir, folderOptions.lockWaitMs),
      options.recordsDir + "/.."};
  const class_server::HistoryPruner pruner(server.history, static_cast<int>(options.keepHistoryDays), PruneEvery(),
                                           ReportLine);
  class_server::HttpRoutes routes;
  class_server::AddRoutes(routes, server);
  return ServeWith(options, routes, class_server::LogRequest, "/class");
}

// The admin's passphrase, read at start and kept only as its hash.
bool ReadAdminHash(const std::string& path, std::optional<std::string>& hash, std::string& error) {
  if (path.empty()) return true;
  std::string passphrase;
  if (!school::ReadPassphraseFile(path, passphrase, error)) {
    error = "--admin-passphrase-file: " + error;
    return false;
  }
  hash = school::HashPassphrase(passphrase);
  if (!hash->empty()) return true;
  error = "the admin's passphrase could not be hashed (no memory)";
  return false;
}

int ServeSchool(const class_server::ServerOptions& options) {
  std::string error;
  std::optional<std::string> adminHash;
  if (!school::StartSecrets()) return Refuse("the system's random source cannot be used");
  if (!ReadAdminHash(options.adminPassphraseFile, adminHash, error)) return Refuse(error);
  std::unique_ptr<school::SchoolDirectory> directory = school::FolderDirectory::Open(options.schoolDir, false, error);
  if (!directory) return Refuse(error);
  if (::access((options.webDir + "/index.html").c_str(), R_OK) != 0)
    program_info::Report(kProgram,
                         "the tutor's page is not in " + options.webDir + ": build it (make web) or give --web DIR");
  class_server::SchoolServer server(
      {class_server::FolderSchoolStore(options.schoolDir), class_server::InProcessCounting(), "", "", ""},
      std::move(directory), {std::move(adminHash), DelayUnit()}, class_server::WebFiles(options.webDir), options.host,
      options.names, {static_cast<int>(options.newPupilsPerHour), options.mostPupils}, DelayUnit());
  const class_server::HistoryPruner pruner(
      [&server](const auto& each) { class_server::EachClassHistory(server, each); },
      static_cast<int>(options.keepHistoryDays), PruneEvery(), ReportLine);
  class_server::HttpRoutes routes;
  class_server::AddSchoolRoutes(routes, server);
  const auto log = [&server](const class_server::HttpRequest& q, const class_server::HttpResponse& a) {
    class_server::LogSchoolRequest(server, q, a);
  };
  return ServeWith(options, routes, log, "/classes");
}

// The district's schools from its database, each under /schools/NAME/.
int ServeDistrict(const class_server::ServerOptions& options) {
  std::string error;
  std::optional<std::string> adminHash;
  if (!school::StartSecrets()) return Refuse("the system's random source cannot be used");
  if (const int status = class_server::PrepareDistrict(options.storeUrl, options.migrate, error))
    return status == 2 ? program_info::RefuseUsage(kProgram, error) : Refuse(error);
  if (!ReadAdminHash(options.adminPassphraseFile, adminHash, error)) return Refuse(error);
  SayWhatIsMissing(options, true);
  class_server::District district({options.storeUrl,
                                   kDistrictConnections,
                                   std::move(adminHash),
                                   DelayUnit(),
                                   options.webDir,
                                   options.host,
                                   options.names,
                                   {static_cast<int>(options.newPupilsPerHour), options.mostPupils}});
  const class_server::HistoryPruner pruner(
      [&district](const auto& each) { class_server::EachDistrictHistory(district, each); },
      static_cast<int>(options.keepHistoryDays), PruneEvery(), ReportLine);
  class_server::HttpRoutes routes;
  class_server::AddDistrictRoutes(routes, district);
  const auto log = [&district](const class_server::HttpRequest& q, const class_server::HttpResponse& a) {
    class_server::LogDistrictRequest(district, q, a);
  };
  return ServeWith(options, routes, log, "/schools/",
                   [&](int port) { district.serverLabel = class_server::ServerLabel(options.names, port); });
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
  if (options.webDir.empty() && (!options.schoolDir.empty() || !options.storeUrl.empty()))
    options.webDir = class_server::DefaultWebDir();
  if (!options.storeUrl.empty()) {
    RaiseOpenFiles();
    return ServeDistrict(options);
  }
  if (!options.schoolDir.empty()) {
    RaiseOpenFiles();
    if (class_server::FolderWithin(options.schoolDir, options.webDir))
      return program_info::RefuseUsage(kProgram, "--school " + options.schoolDir + " lies in the page's folder " +
                                                     options.webDir + ": anyone could read the records there");
    return ServeSchool(options);
  }
  std::optional<std::string> passphrase;
  if (!ReadTeacherPassphrase(options, passphrase, error)) return Refuse(error);
  RaiseOpenFiles();
  if (options.webDir.empty()) options.webDir = class_server::DefaultWebDir();
  // The page's folder is open to every browser: the records never lie in it.
  if (class_server::FolderWithin(options.recordsDir, options.webDir))
    return program_info::RefuseUsage(kProgram, "--records " + options.recordsDir + " lies in the page's folder " +
                                                   options.webDir + ": anyone could read the records there");
  std::optional<std::string> classCode;
  if (!options.classCodeFile.empty()) {
    std::string code;
    if (!class_server::ReadSecretLine("--class-code-file", options.classCodeFile, code, error)) return Refuse(error);
    classCode = std::move(code);
  }
  return Serve(options, std::move(passphrase), std::move(classCode));
}

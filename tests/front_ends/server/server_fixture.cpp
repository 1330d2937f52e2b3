#include "server_fixture.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "run_headless.h"

namespace server_test {

namespace {

// mkdtemp replaces the six X in place, so the pattern must be a string that can be written to. The
// path is empty if the folder can't be made.
std::filesystem::path MakeEvidenceFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "calcuvane-server-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the server is started.
void WriteText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// Makes a key without a password, so the server can load it unattended, and a certificate for one
// day. True only when openssl exits with 0.
bool MakeCertificate(const std::filesystem::path& folder) {
  const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + (folder / "key.pem").string() +
                              "' -out '" + (folder / "cert.pem").string() +
                              "' -days 1 -subj /CN=localhost >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

int PortFromLine(const std::string& line) {
  const std::size_t at = line.find("127.0.0.1:");
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 10);
}

}  // namespace

RunningServer::RunningServer(const std::filesystem::path& records, ServerSettings settings)
    : evidence_(MakeEvidenceFolder()), tls_(settings.tls) {
  ::setenv("CALCUVANE_SERVER_DELAY_UNIT_MS", std::to_string(settings.delayUnitMs).c_str(), 1);
  std::vector<std::string> argv = {CALCUVANE_SERVER_PATH, settings.school ? "--school" : "--records", records.string(),
                                   "--listen", "127.0.0.1:0"};
  if (!settings.store.empty()) {
    argv[1] = "--store";
    argv[2] = settings.store;
  }
  if (!settings.adminPassphrase.empty()) {
    WriteText(evidence_ / "admin", settings.adminPassphrase + "\n");
    ::chmod((evidence_ / "admin").c_str(), 0600);
    argv.insert(argv.end(), {"--admin-passphrase-file", (evidence_ / "admin").string()});
  }
  if (!settings.passphrase.empty()) {
    WriteText(evidence_ / "passphrase", settings.passphrase + "\n");
    ::chmod((evidence_ / "passphrase").c_str(), 0600);
    argv.insert(argv.end(), {"--teacher-passphrase-file", (evidence_ / "passphrase").string()});
  }
  if (settings.tls && MakeCertificate(evidence_))
    argv.insert(argv.end(),
                {"--tls-cert", (evidence_ / "cert.pem").string(), "--tls-key", (evidence_ / "key.pem").string()});
  if (!settings.webDir.empty()) argv.insert(argv.end(), {"--web", settings.webDir});
  argv.insert(argv.end(), settings.arguments.begin(), settings.arguments.end());
  // Standard output is the one line; the log goes to standard error.
  argv.insert(argv.begin(), {"/bin/sh", "-c", "exec \"$@\" 2>'" + (evidence_ / "log").string() + "'", "sh"});
  program_ = std::make_unique<test_support::ChildProgram>(argv, (evidence_ / "out").string());
  for (int tries = 0; tries < 1000 && port_ <= 0 && !program_->Ended(); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    port_ = PortFromLine(FirstLine());
  }
}

RunningServer::~RunningServer() {
  Stop();
  // The form with an error code doesn't throw, which a destructor must not do.
  std::error_code ignored;
  std::filesystem::remove_all(evidence_, ignored);
}

// Sends the signal only while the program is running, then returns its exit status.
int RunningServer::Stop() {
  if (!program_->Ended()) ::kill(program_->Pid(), SIGTERM);
  return program_->Wait();
}

httplib::Client RunningServer::Client() const {
  httplib::Client client((tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_));
  client.enable_server_certificate_verification(false);
  client.set_connection_timeout(5);
  client.set_read_timeout(20);
  return client;
}

std::string RunningServer::Log() const { return test_support::ReadHostFile(evidence_ / "log"); }
std::string RunningServer::FirstLine() const { return test_support::ReadHostFile(evidence_ / "out"); }

int Save(httplib::Client& client, const records::StudentRecord& record, const std::string& topics) {
  // A name may fill all 16 bytes with no ending zero, so the length is bounded instead of read as
  // a C string.
  const std::string last(record.lastName, strnlen(record.lastName, 16));
  const std::string first(record.firstName, strnlen(record.firstName, 16));
  const auto answer = client.Put(("/api/pupils/" + last + "/" + first).c_str(), {{"X-Calcuvane-Topics", topics}},
                                 Body(record), "application/octet-stream");
  return answer ? answer->status : -1;
}

std::vector<records::StudentRecord> StoredRecords(const std::filesystem::path& folder) {
  const std::string bytes = test_support::ReadHostFile(folder / "studat.dat");
  std::vector<records::StudentRecord> all;
  for (std::size_t i = 0; i < records::WholeRecords(bytes.size()); ++i)
    all.push_back(records::RecordAt(reinterpret_cast<const std::uint8_t*>(bytes.data()), i));
  return all;
}

}  // namespace server_test

// The real class server on loopback, for tests: started on any free port
// over a class folder, stopped with SIGTERM when it goes.
//
//   test_support::TutorDirectory folder;
//   RunningServer server(folder.Path(), {.passphrase = "chalk and slate"});
//   httplib::Client client = server.Client();
//   auto answer = client.Get("/api/status");
//
// A person starts it the same way:
// (with .school = true, the folder is a school's and the server starts with --school DIR).
//   build/calcuvane-server --records DIR --listen 127.0.0.1:0 [--teacher-passphrase-file FILE] [--web build/web]
// and reads the port from the one line it prints ("pupils open http://127.0.0.1:PORT/ ...").
#pragma once

#include <httplib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_program.h"
#include "formats/student_records.h"

namespace server_test {

// The teacher's wait of "one second" per failure, in these tests.
constexpr int kDelayUnitMs = 25;

struct ServerSettings {
  std::string passphrase;  // empty: the teacher's pages are off
  bool tls = false;        // a self-signed pair made with openssl
  std::string webDir;
  std::vector<std::string> arguments;  // more of the command line, after the fixture's own
  int delayUnitMs = kDelayUnitMs;      // the teacher's "second"
  bool school = false;                 // the folder is a school's (--school), not a class's
  std::string adminPassphrase;         // with school: --admin-passphrase-file holding it
  std::string store;                   // --store URL in place of the folder (a district's database)
};

class RunningServer {
 public:
  RunningServer(const std::filesystem::path& records, ServerSettings settings = {});
  ~RunningServer();
  RunningServer(const RunningServer&) = delete;
  RunningServer& operator=(const RunningServer&) = delete;

  bool Started() const { return port_ > 0; }
  int Port() const { return port_; }
  httplib::Client Client() const;  // plain HTTP, or TLS without checking the self-signed certificate
  std::string Log() const;         // what it wrote on standard error
  std::string FirstLine() const;   // what it printed on standard output
  test_support::ChildProgram& Program() { return *program_; }
  // SIGTERM, and the exit status.
  int Stop();

 private:
  std::filesystem::path evidence_;
  std::unique_ptr<test_support::ChildProgram> program_;
  int port_ = -1;
  bool tls_ = false;
};

inline records::StudentRecord Pupil(const char* first, const char* last) {
  records::StudentRecord record = {};
  std::strncpy(record.firstName, first, sizeof record.firstName);
  std::strncpy(record.lastName, last, sizeof record.lastName);
  return record;
}

inline void Practise(records::StudentRecord& record, int index, std::int16_t tried, std::int16_t correct) {
  record.topicTried[index / 4][index % 4] = tried;
  record.topicCorrect[index / 4][index % 4] = correct;
  record.topicDate[index / 4][index % 4] = {2026, 5, 1};
}

inline std::string Body(const records::StudentRecord& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// PUT of the record with the topics header; the status, or -1 without an answer.
int Save(httplib::Client& client, const records::StudentRecord& record, const std::string& topics);

// The class file's records.
std::vector<records::StudentRecord> StoredRecords(const std::filesystem::path& folder);

}  // namespace server_test

#include "front_ends/server/server_routes.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "front_ends/classroom/class_table.h"
#include "front_ends/server/class_page.h"
#include "front_ends/server/pupil_requests.h"

namespace class_server {

namespace {

constexpr char kPupilPath[] = R"(/api/pupils/([^/]*)/([^/]*))";
constexpr char kText[] = "text/plain; charset=utf-8";

void Answer(httplib::Response& response, int status, const std::string& line) {
  response.status = status;
  response.set_content(line + "\n", kText);
}

// Nothing a pupil or the teacher reads is kept by a browser or a proxy.
void Private(httplib::Response& response) { response.set_header("Cache-Control", "no-store"); }

void GetStatus(const httplib::Request&, httplib::Response& response) {
  response.set_content("{\"server\":\"calcuvane-server\"}", "application/json");
}

void GetPupil(records::ClassRecords& records, const httplib::Request& request, httplib::Response& response) {
  Private(response);
  records::StudentRecord names, stored;
  std::string reason;
  if (!PupilFromPath(request.matches[1], request.matches[2], names, reason)) return Answer(response, 400, reason);
  switch (records.LookUpPupil(names, stored)) {
    case records::LookUpOutcome::Found:
      response.set_content(std::string(reinterpret_cast<const char*>(&stored), sizeof stored),
                           "application/octet-stream");
      return;
    case records::LookUpOutcome::NotThere: return Answer(response, 404, "no pupil of that name");
    case records::LookUpOutcome::Unreadable: break;
  }
  Answer(response, 500, "the class file cannot be read");
}

void PutPupil(SaveQueue& saves, const httplib::Request& request, httplib::Response& response) {
  Private(response);
  records::PupilSave save;
  records::StudentRecord names;
  std::string reason;
  if (!PupilFromPath(request.matches[1], request.matches[2], names, reason) ||
      // An empty list may come as no header at all: no topic is written then.
      !ParseTopics(request.get_header_value(kTopicsHeader), save.topics, reason) ||
      !RecordFromBody(request.body, names, save.record, reason))
    return Answer(response, 400, reason);
  switch (saves.Save(save)) {
    case records::SaveOutcome::Saved: response.status = 204; return;
    case records::SaveOutcome::LockNotHad:
      response.set_header("Retry-After", "5");
      return Answer(response, 503, "the class file is busy: the save was not made, send it again");
    default: return Answer(response, 500, "the class file could not be written: the save was not made");
  }
}

// What the teacher asks for, once the teacher is known.
void ForTeacher(TeacherAccess& teacher, records::ClassRecords& records, const httplib::Request& request,
                httplib::Response& response,
                void (*give)(const std::vector<std::uint8_t>& file, httplib::Response& response)) {
  Private(response);
  const bool hasCredentials = request.has_header("Authorization");
  const std::string credentials = request.get_header_value("Authorization");
  int wait = 0;
  const TeacherAccess::Verdict verdict =
      teacher.Check(request.remote_addr, hasCredentials ? &credentials : nullptr, &wait);
  const std::string waitText = std::to_string(wait);
  switch (verdict) {
    case TeacherAccess::Verdict::Off:
      return Answer(response, 403,
                    "The teacher's pages are off: start calcuvane-server with --teacher-passphrase-file FILE, "
                    "the passphrase on the file's first line.");
    case TeacherAccess::Verdict::Wait:
      response.set_header("Retry-After", waitText);
      return Answer(response, 429, "Too many wrong passphrases from this computer: try again in " + waitText + " s.");
    case TeacherAccess::Verdict::Denied: response.set_header("Retry-After", waitText); [[fallthrough]];
    case TeacherAccess::Verdict::Challenge:
      response.set_header("WWW-Authenticate", "Basic realm=\"Calcuvane class\", charset=\"UTF-8\"");
      return Answer(response, 401, "Sign in as teacher with the class passphrase.");
    case TeacherAccess::Verdict::Allowed: break;
  }
  std::vector<std::uint8_t> file;
  if (!records.ReadClass(file)) return Answer(response, 500, "the class file cannot be read");
  give(file, response);
}

void GiveCsv(const std::vector<std::uint8_t>& file, httplib::Response& response) {
  response.set_header("Content-Disposition", "attachment; filename=\"class.csv\"");
  response.set_content(classroom::ClassCsv(classroom::ClassRows(file)), "text/csv; charset=utf-8; header=present");
}

void GiveBackup(const std::vector<std::uint8_t>& file, httplib::Response& response) {
  response.set_header("Content-Disposition", "attachment; filename=\"studat.dat\"");
  response.set_content(std::string(file.begin(), file.end()), "application/octet-stream");
}

void GiveClassPage(const std::vector<std::uint8_t>& file, httplib::Response& response) {
  response.set_header("Content-Security-Policy", ClassPagePolicy());
  response.set_content(ClassPage(classroom::ClassRows(file)), "text/html; charset=utf-8");
}

void GiveWebFile(const WebFiles& web, const httplib::Request& request, httplib::Response& response) {
  std::string content, type;
  if (web.Find(request.path, content, type)) return response.set_content(content, type.c_str());
  if (request.path == "/")
    return Answer(response, 404,
                  "The tutor's page is not in " + web.Folder() + ": build it (make web) or give --web DIR.");
  Answer(response, 404, "no such file");
}

}  // namespace

void AddRoutes(httplib::Server& http, ClassServer& server) {
  http.set_payload_max_length(kMostBodyBytes);
  http.set_default_headers({{"X-Content-Type-Options", "nosniff"}, {"Referrer-Policy", "no-referrer"}});
  http.set_pre_routing_handler([&server](const httplib::Request& request, httplib::Response& response) {
    if (!server.hosts.Accepts(request.get_header_value("Host"))) {
      Answer(response, 421, "this is the class server: open it by its own address");
    } else if (HasEncodedSeparator(request.target)) {
      Answer(response, 400, "a name holds letters only, never an encoded slash");
    } else {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    return httplib::Server::HandlerResponse::Handled;
  });
  http.Get("/api/status", GetStatus);
  http.Get(kPupilPath, [&server](const httplib::Request& q, httplib::Response& a) { GetPupil(server.records, q, a); });
  http.Put(kPupilPath, [&server](const httplib::Request& q, httplib::Response& a) { PutPupil(server.saves, q, a); });
  const auto badPupilPath = [](const httplib::Request&, httplib::Response& response) {
    Answer(response, 400, "a pupil is /api/pupils/LAST/FIRST, each name 1 to 15 letters");
  };
  http.Get(R"(/api/pupils(/.*)?)", badPupilPath);
  http.Put(R"(/api/pupils(/.*)?)", badPupilPath);
  const auto teacher = [&server](void (*give)(const std::vector<std::uint8_t>&, httplib::Response&)) {
    return [&server, give](const httplib::Request& q, httplib::Response& a) {
      ForTeacher(server.teacher, server.records, q, a, give);
    };
  };
  http.Get("/api/class.csv", teacher(GiveCsv));
  http.Get("/api/studat.dat", teacher(GiveBackup));
  http.Get("/class", teacher(GiveClassPage));
  http.Get(R"(/api/.*)", [](const httplib::Request&, httplib::Response& a) { Answer(a, 404, "no such service"); });
  http.Get(R"(/.*)", [&server](const httplib::Request& q, httplib::Response& a) { GiveWebFile(server.web, q, a); });
}

void LogRequest(const httplib::Request& request, const httplib::Response& response) {
  char when[32];
  const std::time_t now = std::time(nullptr);
  std::tm local;
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", ::localtime_r(&now, &local));
  std::string path;
  for (char c : request.path.substr(0, 200)) path += (c >= 0x20 && c < 0x7F) ? c : '?';
  std::fprintf(stderr, "%s %s %s %s %d %zu\n", when, request.remote_addr.c_str(), request.method.c_str(), path.c_str(),
               response.status, response.body.size());
}

}  // namespace class_server

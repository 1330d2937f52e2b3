#include "front_ends/server/server_routes.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "front_ends/classroom/class_table.h"
#include "front_ends/server/class_page.h"
#include "front_ends/server/page_policy.h"
#include "front_ends/server/pupil_requests.h"

namespace class_server {

namespace {

constexpr char kPupilPath[] = R"(/api/pupils/([^/]*)/([^/]*))";
constexpr char kText[] = "text/plain; charset=utf-8";

void Answer(HttpResponse& response, int status, const std::string& line) {
  response.status = status;
  response.set_content(line + "\n", kText);
}

// Nothing a pupil or the teacher reads is kept by a browser or a proxy.
void Private(HttpResponse& response) { response.set_header("Cache-Control", "no-store"); }

void GetStatus(const HttpRequest&, HttpResponse& response) {
  response.set_content("{\"server\":\"calcuvane-server\"}", "application/json");
}

void GetPupil(records::ClassRecords& records, const HttpRequest& request, HttpResponse& response) {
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

// The class's code, before a pupil's record is read or written.
bool RefusedWithoutCode(ClassCode& code, const HttpRequest& request, HttpResponse& response) {
  const bool hasCode = request.has_header(kClassCodeHeader);
  const std::string given = request.get_header_value(kClassCodeHeader);
  int wait = 0;
  const ClassCode::Verdict verdict = code.Check(request.remote_addr, hasCode ? &given : nullptr, &wait);
  if (verdict == ClassCode::Verdict::Allowed) return false;
  Private(response);
  if (verdict == ClassCode::Verdict::Missing) {
    response.status = 401;
  } else {
    response.status = verdict == ClassCode::Verdict::Wait ? 429 : 401;
    response.set_header("Retry-After", std::to_string(wait));
  }
  response.set_content(response.status == 401 ? "{\"error\":\"class-code\"}" : "{\"error\":\"class-code-wait\"}",
                       "application/json");
  return true;
}

// A pupil not in the class file yet takes a place of the class and of its
// address's hour; false (answered 429) when there is none.
bool AdmitNewPupil(ClassServer& server, const HttpRequest& request, const records::StudentRecord& names, bool& holding,
                   HttpResponse& response) {
  NewPupils& newPupils = server.newPupils;
  records::StudentRecord stored;
  if (server.records.LookUpPupil(names, stored) != records::LookUpOutcome::NotThere) return true;
  std::vector<std::uint8_t> file;
  const std::size_t pupils = server.records.ReadClass(file) ? records::WholeRecords(file.size()) : 0;
  int wait = 0;
  holding = newPupils.Admit(request.remote_addr, pupils, &wait);
  if (holding) return true;
  response.set_header("Retry-After", std::to_string(wait));
  Answer(response, 429, "no more new pupils for now: the class or this computer's hour is full");
  return false;
}

void PutPupil(ClassServer& server, const HttpRequest& request, HttpResponse& response) {
  Private(response);
  records::PupilSave save;
  records::StudentRecord names;
  std::string reason;
  if (!PupilFromPath(request.matches[1], request.matches[2], names, reason) ||
      // An empty list may come as no header at all: no topic is written then.
      !ParseTopics(request.get_header_value(kTopicsHeader), save.topics, reason) ||
      !RecordFromBody(request.body, names, save.record, reason))
    return Answer(response, 400, reason);
  bool holding = false;
  if (!AdmitNewPupil(server, request, names, holding, response)) return;
  const records::SaveOutcome outcome = server.saves.Save(save);
  if (holding) server.newPupils.Done();
  switch (outcome) {
    case records::SaveOutcome::Saved: response.status = 204; return;
    case records::SaveOutcome::LockNotHad:
      response.set_header("Retry-After", "5");
      return Answer(response, 503, "the class file is busy: the save was not made, send it again");
    default: return Answer(response, 500, "the class file could not be written: the save was not made");
  }
}

// What the teacher asks for, once the teacher is known.
void ForTeacher(ClassServer& server, const HttpRequest& request, HttpResponse& response,
                void (*give)(const std::vector<std::uint8_t>& file, HttpResponse& response)) {
  Private(response);
  const CheckLimit::Held checking(server.checks);
  if (!checking) {
    response.set_header("Retry-After", "1");
    return Answer(response, 503, "The server is busy checking passphrases: try again in a moment.");
  }
  TeacherAccess& teacher = server.teacher;
  const bool hasCredentials = request.has_header("Authorization");
  const std::string credentials = request.get_header_value("Authorization");
  int wait = 0;
  const bool signedInBefore =
      teacher.IsSignedInCookie(CookieValue(request.get_header_value("Cookie"), kSignedInCookie));
  const TeacherAccess::Verdict verdict =
      teacher.Check(request.remote_addr, hasCredentials ? &credentials : nullptr, &wait, signedInBefore);
  const std::string waitText = std::to_string(wait);
  switch (verdict) {
    case TeacherAccess::Verdict::Off:
      return Answer(response, 403,
                    "The teacher's pages are off: start calcuvane-server with --teacher-passphrase-file FILE, "
                    "the passphrase on the file's first line.");
    case TeacherAccess::Verdict::Wait:
      response.set_header("Retry-After", waitText);
      return Answer(response, 429, "Too many wrong passphrases: try again in " + waitText + " s.");
    case TeacherAccess::Verdict::Denied: response.set_header("Retry-After", waitText); [[fallthrough]];
    case TeacherAccess::Verdict::Challenge:
      response.set_header("WWW-Authenticate", "Basic realm=\"Calcuvane class\", charset=\"UTF-8\"");
      return Answer(response, 401, "Sign in as teacher with the class passphrase.");
    case TeacherAccess::Verdict::Allowed: break;
  }
  if (!signedInBefore)
    response.set_header("Set-Cookie", std::string(kSignedInCookie) + "=" + teacher.SignedInCookie() +
                                          "; Path=/; Max-Age=7776000; HttpOnly; SameSite=Strict" +
                                          (request.secure ? "; Secure" : ""));
  std::vector<std::uint8_t> file;
  if (!server.records.ReadClass(file)) return Answer(response, 500, "the class file cannot be read");
  give(file, response);
}

void GiveCsv(const std::vector<std::uint8_t>& file, HttpResponse& response) {
  response.set_header("Content-Disposition", "attachment; filename=\"class.csv\"");
  response.set_content(classroom::ClassCsv(classroom::ClassRows(file)), "text/csv; charset=utf-8; header=present");
}

void GiveBackup(const std::vector<std::uint8_t>& file, HttpResponse& response) {
  response.set_header("Content-Disposition", "attachment; filename=\"studat.dat\"");
  response.set_content(std::string(file.begin(), file.end()), "application/octet-stream");
}

void GiveClassPage(const std::vector<std::uint8_t>& file, HttpResponse& response) {
  response.set_header("Content-Security-Policy", ClassPagePolicy());
  response.set_content(ClassPage(classroom::ClassRows(file)), "text/html; charset=utf-8");
}

std::string HttpDate(std::time_t when) {
  char text[40];
  std::tm utc;
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", ::gmtime_r(&when, &utc));
  return text;
}

// The browser's copy is the file as it is (If-None-Match first, as browsers send both).
bool StillFresh(const HttpRequest& request, const WebFile& file) {
  if (request.has_header("If-None-Match")) {
    const std::string tags = request.get_header_value("If-None-Match");
    return tags == "*" || tags.find(file.etag) != std::string::npos;
  }
  return request.get_header_value("If-Modified-Since") == HttpDate(file.modified);
}

// The page's files are kept by the browser but asked after each time
// (no-cache): a revisit costs a few hundred bytes each, and a new version
// of the page is taken at once.
void GiveWebFile(const WebFiles& web, const HttpRequest& request, HttpResponse& response) {
  WebFile file;
  if (web.Find(request.path, request.get_header_value("Accept-Encoding"), file)) {
    response.set_header("Cache-Control", "no-cache");
    response.set_header("ETag", file.etag);
    response.set_header("Last-Modified", HttpDate(file.modified));
    response.set_header("Vary", "Accept-Encoding");
    if (!file.encoding.empty()) response.set_header("Content-Encoding", file.encoding);
    if (StillFresh(request, file)) {
      response.status = 304;
      return;
    }
    if (file.type.rfind("text/html", 0) == 0) response.set_header("Content-Security-Policy", PagePolicy(file.content));
    return response.set_content(std::move(file.content), file.type.c_str());
  }
  if (request.path == "/")
    return Answer(response, 404,
                  "The tutor's page is not in " + web.Folder() + ": build it (make web) or give --web DIR.");
  Answer(response, 404, "no such file");
}

}  // namespace

void AddRoutes(HttpRoutes& http, ClassServer& server) {
  http.DefaultHeaders({{"X-Content-Type-Options", "nosniff"}, {"Referrer-Policy", "no-referrer"}});
  http.Before([&server](const HttpRequest& request, HttpResponse& response) {
    if (!server.hosts.Accepts(request.get_header_value("Host"))) {
      Answer(response, 421,
             "this is the class server: open it by its own name or address, or start it with --name NAME "
             "to answer to one more");
    } else if (request.path.rfind("/api/pupils/", 0) == 0 && RefusedWithoutCode(server.code, request, response)) {
      return true;
    } else if (HasEncodedSeparator(request.target)) {
      Answer(response, 400, "a name holds letters only, never an encoded slash");
    } else {
      return false;
    }
    return true;
  });
  http.Get("/api/status", GetStatus);
  http.Get(kPupilPath, [&server](const HttpRequest& q, HttpResponse& a) { GetPupil(server.records, q, a); });
  http.Put(kPupilPath, [&server](const HttpRequest& q, HttpResponse& a) { PutPupil(server, q, a); });
  const auto badPupilPath = [](const HttpRequest&, HttpResponse& response) {
    Answer(response, 400, "a pupil is /api/pupils/LAST/FIRST, each name 1 to 15 letters");
  };
  http.Get(R"(/api/pupils(/.*)?)", badPupilPath);
  http.Put(R"(/api/pupils(/.*)?)", badPupilPath);
  const auto teacher = [&server](void (*give)(const std::vector<std::uint8_t>&, HttpResponse&)) {
    return [&server, give](const HttpRequest& q, HttpResponse& a) { ForTeacher(server, q, a, give); };
  };
  http.Get("/api/class.csv", teacher(GiveCsv));
  http.Get("/api/studat.dat", teacher(GiveBackup));
  http.Get("/class", teacher(GiveClassPage));
  http.Get(R"(/api/.*)", [](const HttpRequest&, HttpResponse& a) { Answer(a, 404, "no such service"); });
  http.Get(R"(/.*)", [&server](const HttpRequest& q, HttpResponse& a) { GiveWebFile(server.web, q, a); });
}

void LogRequest(const HttpRequest& request, const HttpResponse& response) {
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

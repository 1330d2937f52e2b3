/*
 * Wires the class server's URLs to their handlers and answers the refusals that come before any of
 * them. A request first meets the hook set in AddRoutes, which checks the host, then the class
 * code on pupil paths, then encoded separators. Only then does a route run. The teacher's routes
 * all pass through ForTeacher, which checks the passphrase and reads the class file before it
 * calls the function that formats the answer. The handlers keep a reference to the ClassServer, so
 * it must outlive the routes and stay where it is.
 */
#include "front_ends/server/server_routes.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "front_ends/server/class_answers.h"
#include "front_ends/server/page_policy.h"
#include "front_ends/server/pupil_requests.h"

namespace class_server {

namespace {

// Either group may be empty, so "/api/pupils//ANN" still matches and reaches the pupil handlers.
// "/api/pupils/SMITH" has no second slash and does not match.
constexpr char kPupilPath[] = R"(/api/pupils/([^/]*)/([^/]*))";

void GetStatus(const HttpRequest&, HttpResponse& response) {
  response.set_content("{\"server\":\"calcuvane-server\",\"mode\":\"class\"}", "application/json");
}

// The class's code, before a pupil's record is read or written.
bool RefusedWithoutCode(ClassCode& code, const HttpRequest& request, HttpResponse& response) {
  // A missing header and an empty one both read as an empty string, so the presence is asked for
  // separately and a missing code is passed as null.
  const bool hasCode = request.has_header(kClassCodeHeader);
  const std::string given = request.get_header_value(kClassCodeHeader);
  int wait = 0;
  const ClassCode::Verdict verdict = code.Check(request.remote_addr, hasCode ? &given : nullptr, &wait);
  return RefusedForCode(verdict, wait, response);
}

// What the teacher asks for, once the teacher is known.
void ForTeacher(ClassServer& server, const HttpRequest& request, HttpResponse& response,
                void (*give)(const std::vector<std::uint8_t>& file, HttpResponse& response)) {
  // Comes before the first possible return, so that the refusals get it as well as the class's
  // data.
  Private(response);
  // Lives until the function returns, so it spans the reading of the class file and the call of
  // give, not the passphrase check alone.
  const CheckLimit::Held checking(server.checks);
  if (!checking) {
    response.set_header("Retry-After", "1");
    return Answer(response, 503, "The server is busy checking passphrases: try again in a moment.");
  }
  TeacherAccess& teacher = server.teacher;
  const bool hasCredentials = request.has_header("Authorization");
  const std::string credentials = request.get_header_value("Authorization");
  int wait = 0;
  // The cookie does not let anyone in by itself. It only tells Check to skip the wait on the
  // teacher's name, and the Authorization header is still needed.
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
    // A wrong passphrase gets the same 401 as a missing one, so the browser asks again, with the
    // address's wait added.
    case TeacherAccess::Verdict::Denied: response.set_header("Retry-After", waitText); [[fallthrough]];
    case TeacherAccess::Verdict::Challenge:
      response.set_header("WWW-Authenticate", "Basic realm=\"Calcuvane class\", charset=\"UTF-8\"");
      return Answer(response, 401, "Sign in as teacher with the class passphrase.");
    case TeacherAccess::Verdict::Allowed: break;
  }
  // Set only when the browser had no valid cookie, so the term runs from that sign-in and is not
  // renewed by each visit. Max-Age is 90 * 24 * 3600 = 7776000 seconds, the term that
  // teacher_access.cpp signs into the value: change both together. Secure is left out over plain
  // HTTP, where browsers would not keep such a cookie.
  if (!signedInBefore)
    response.set_header("Set-Cookie", std::string(kSignedInCookie) + "=" + teacher.SignedInCookie() +
                                          "; Path=/; Max-Age=7776000; HttpOnly; SameSite=Strict" +
                                          (request.secure ? "; Secure" : ""));
  std::vector<std::uint8_t> file;
  if (!server.records.ReadClass(file)) return Answer(response, 500, "the class file cannot be read");
  give(file, response);
}

// Time 0 gives "Thu, 01 Jan 1970 00:00:00 GMT". The day and month names follow the process's C
// locale, which is English unless the program sets another.
std::string HttpDate(std::time_t when) {
  char text[40];
  std::tm utc;
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", ::gmtime_r(&when, &utc));
  return text;
}

// The browser's copy is the file as it is (If-None-Match first, as browsers send both).
bool StillFresh(const HttpRequest& request, const WebFile& file) {
  // When the header is there it decides alone, and the date is not looked at. The search for a
  // substring also finds the tag in a list or behind a W/ prefix.
  if (request.has_header("If-None-Match")) {
    const std::string tags = request.get_header_value("If-None-Match");
    return tags == "*" || tags.find(file.etag) != std::string::npos;
  }
  // The dates are compared as text, so only the exact date sent before counts as fresh. A missing
  // header reads as empty and never matches.
  return request.get_header_value("If-Modified-Since") == HttpDate(file.modified);
}

}  // namespace

// The page's files are kept by the browser but asked after each time
// (no-cache): a revisit costs a few hundred bytes each, and a new version
// of the page is taken at once.
void GiveWebFile(const WebFiles& web, const HttpRequest& request, HttpResponse& response) {
  WebFile file;
  if (web.Find(request.path, request.get_header_value("Accept-Encoding"), file)) {
    // These headers are set before the freshness test so that a 304 carries them too. Vary is
    // needed because Find chooses the file by Accept-Encoding.
    response.set_header("Cache-Control", "no-cache");
    response.set_header("ETag", file.etag);
    response.set_header("Last-Modified", HttpDate(file.modified));
    response.set_header("Vary", "Accept-Encoding");
    if (!file.encoding.empty()) response.set_header("Content-Encoding", file.encoding);
    if (StillFresh(request, file)) {
      response.status = 304;
      return;
    }
    // The policy is made from the content, so it has to come before the content is moved out
    // below. The prefix test also accepts a type followed by a charset.
    if (file.type.rfind("text/html", 0) == 0) response.set_header("Content-Security-Policy", PagePolicy(file.content));
    return response.set_content(std::move(file.content), file.type.c_str());
  }
  if (request.path == "/")
    return Answer(response, 404,
                  "The tutor's page is not in " + web.Folder() + ": build it (make web) or give --web DIR.");
  Answer(response, 404, "no such file");
}

// True means that the answer is already written and no handler may run. The same holds for
// RefusedSeparator.
bool RefusedHost(HostNames& hosts, const HttpRequest& request, HttpResponse& response) {
  if (hosts.Accepts(request.get_header_value("Host"))) return false;
  Answer(response, 421,
         "this is the class server: open it by its own name or address, or start it with --name NAME "
         "to answer to one more");
  return true;
}

bool RefusedSeparator(const HttpRequest& request, HttpResponse& response) {
  if (!HasEncodedSeparator(request.target)) return false;
  Answer(response, 400, "a name holds letters only, never an encoded slash");
  return true;
}

void AddRoutes(HttpRoutes& http, ClassServer& server) {
  http.DefaultHeaders({{"X-Content-Type-Options", "nosniff"}, {"Referrer-Policy", "no-referrer"}});
  // The first refusal ends the chain, so the order matters: a request for another host is never
  // counted as a guess at the class code. "/api/pupils" without the last slash skips the code and
  // gets the 400 of badPupilPath.
  http.Before([&server](const HttpRequest& request, HttpResponse& response) {
    return RefusedHost(server.hosts, request, response) ||
           (request.path.rfind("/api/pupils/", 0) == 0 && RefusedWithoutCode(server.code, request, response)) ||
           RefusedSeparator(request, response);
  });
  http.Get("/api/status", GetStatus);
  http.Get(kPupilPath, [&server](const HttpRequest& q, HttpResponse& a) { GetPupil(server.records, q, a); });
  http.Put(kPupilPath, [&server](const HttpRequest& q, HttpResponse& a) {
    PupilClass place{server.records, server.saves, server.newPupils};
    PutPupil(place, q, a);
  });
  const auto badPupilPath = [](const HttpRequest&, HttpResponse& response) {
    Answer(response, 400, "a pupil is /api/pupils/LAST/FIRST, each name 1 to 15 letters");
  };
  // Takes what kPupilPath left over, such as "/api/pupils", "/api/pupils/SMITH" or
  // "/api/pupils/A/B/C". It overlaps that pattern, so it is registered after it.
  http.Get(R"(/api/pupils(/.*)?)", badPupilPath);
  http.Put(R"(/api/pupils(/.*)?)", badPupilPath);
  // Makes a handler out of a formatting function. give is captured by value, since the parameter
  // is gone by the time a request arrives.
  const auto teacher = [&server](void (*give)(const std::vector<std::uint8_t>&, HttpResponse&)) {
    return [&server, give](const HttpRequest& q, HttpResponse& a) { ForTeacher(server, q, a, give); };
  };
  http.Get("/api/class.csv", teacher(GiveCsv));
  http.Get("/api/studat.dat", teacher(GiveBackup));
  http.Get("/class", teacher(GiveClassPage));
  // Keeps unknown API paths from falling through to the page's files, so it stands before the
  // pattern that matches everything.
  http.Get(R"(/api/.*)", [](const HttpRequest&, HttpResponse& a) { Answer(a, 404, "no such service"); });
  http.Get(R"(/.*)", [&server](const HttpRequest& q, HttpResponse& a) { GiveWebFile(server.web, q, a); });
}

// Logs the path as it came, so a pupil's request shows the pupil's name. A caller that must not
// show it uses LogRequestAs.
void LogRequest(const HttpRequest& request, const HttpResponse& response) {
  LogRequestAs(request, response, request.path);
}

void LogRequestAs(const HttpRequest& request, const HttpResponse& response, const std::string& shownPath) {
  char when[32];
  const std::time_t now = std::time(nullptr);
  std::tm local;
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", ::localtime_r(&now, &local));
  std::string path;
  for (char c : shownPath.substr(0, 200)) path += (c >= 0x20 && c < 0x7F) ? c : '?';
  std::fprintf(stderr, "%s %s %s %s %d %zu\n", when, request.remote_addr.c_str(), request.method.c_str(), path.c_str(),
               response.status, response.body.size());
}

}  // namespace class_server

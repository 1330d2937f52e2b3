// The class server's HTTP interface, exactly (the page, tools and tests
// rely on it):
//   GET /, GET /<file>                 the tutor's page and its files
//   GET /api/status                    {"server":"calcuvane-server","mode":"class"}: the page is served by the
//                                      class server of one class
//   GET /api/pupils/{last}/{first}     the pupil's 160-byte record; 404 when there is none
//                                      (with a class code: 401 {"error":"class-code"} without the right
//                                      X-Calcuvane-Class-Code, 429 while its address waits after a wrong one)
//   PUT /api/pupils/{last}/{first}     the record as body, X-Calcuvane-Topics the topics run (none when
//                                      empty or missing); 204 once on disk; 429 with Retry-After for a
//                                      new pupil beyond its address's hour or the class's size
//   GET /api/class.csv                 (teacher) a line a pupil and topic with a Practice result
//   GET /api/studat.dat                (teacher) the whole class file, for a backup
//   GET /class                         (teacher) the teacher's page
// Bad input: 400 with a one-line reason; a body over 4 KiB: 413; a head over
// 16 KiB or 100 fields: 431; a Host header that names another server: 421.
// The page's files carry ETag and Last-Modified (304 when unchanged), the
// page its Content-Security-Policy.
#pragma once

#include "front_ends/server/check_limit.h"
#include "front_ends/server/class_code.h"
#include "front_ends/server/host_names.h"
#include "front_ends/server/http_routes.h"
#include "front_ends/server/new_pupils.h"
#include "front_ends/server/save_queue.h"
#include "front_ends/server/teacher_access.h"
#include "front_ends/server/web_files.h"
#include "records/class_records.h"

namespace class_server {

constexpr std::size_t kMostBodyBytes = 4096;

struct ClassServer {
  TeacherAccess teacher;
  SaveQueue saves;
  WebFiles web;
  HostNames hosts;
  records::ClassRecords& records;  // the class's, which the saves above also go to
  CheckLimit checks;
  ClassCode code{std::nullopt};
  NewPupils newPupils{100, 1000};
};

void AddRoutes(HttpRoutes& http, ClassServer& server);

// What every server's routes share: the page's files (ETag, Last-Modified,
// 304), and the refusals before any route (421 for another server's name,
// 400 for an encoded separator in the path).
void GiveWebFile(const WebFiles& web, const HttpRequest& request, HttpResponse& response);
bool RefusedHost(HostNames& hosts, const HttpRequest& request, HttpResponse& response);
bool RefusedSeparator(const HttpRequest& request, HttpResponse& response);

// One line a request: when, who, what, the answer. Never a header, so never a passphrase.
void LogRequest(const HttpRequest& request, const HttpResponse& response);
// The same line with the path as given (a school's log never names a pupil).
void LogRequestAs(const HttpRequest& request, const HttpResponse& response, const std::string& shownPath);

}  // namespace class_server

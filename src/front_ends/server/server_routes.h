// The class server's HTTP interface, exactly (the page, tools and tests
// rely on it):
//   GET /, GET /<file>                 the tutor's page and its files
//   GET /api/status                    {"server":"calcuvane-server"}: the page is served by the class server
//   GET /api/pupils/{last}/{first}     the pupil's 160-byte record; 404 when there is none
//   PUT /api/pupils/{last}/{first}     the record as body, X-Calcuvane-Topics the topics run (none when
//                                      empty or missing); 204 once on disk
//   GET /api/class.csv                 (teacher) a line a pupil and topic with a Practice result
//   GET /api/studat.dat                (teacher) the whole class file, for a backup
//   GET /class                         (teacher) the teacher's page
// Bad input: 400 with a one-line reason; a body over 4 KiB: 413; a Host
// header that names another server: 421.
#pragma once

#include <httplib.h>

#include "front_ends/server/host_names.h"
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
};

void AddRoutes(httplib::Server& http, ClassServer& server);

// One line a request: when, who, what, the answer. Never a header, so never a passphrase.
void LogRequest(const httplib::Request& request, const httplib::Response& response);

}  // namespace class_server

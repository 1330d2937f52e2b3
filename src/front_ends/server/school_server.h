// The server of a whole school (--school DIR): every class the school's
// directory names, each in its own folder DIR/CLASS that the classroom's
// desktop tutors may share, or in the district's database (one school of
// it, under /schools/{school}/). The directory is asked at every request, so
// a change calcuvane-school makes is seen at the next one; a class's store
// is opened when first asked for and kept.
//
//   GET /api/status                              {"server":"calcuvane-server","mode":"school"}
//                                                (in a district: "school" and "store" beside)
//   GET /api/classes                             {"classes":[{"name":"5B","roster":true},...]}
//   (pupils: X-Calcuvane-Class-Code, and X-Calcuvane-Pin where the list gives PINs)
//   GET /api/classes/{class}/roster              {"pupils":[{"last","first","shown"}]}; 404 without a list
//   GET, PUT /api/classes/{class}/pupils/{last}/{first}
//                                                as the one-class server's; 403 for a name off the list
//   POST /api/classes/{class}/pupils/{last}/{first}/history
//                                                the pupil's history lines, as the one-class server's
//   (teachers: HTTP Basic as themselves, or admin; 403 for a class not theirs)
//   GET /classes, GET /classes/{class}[?range=]  the teacher's classes, a class's dashboard
//   GET /classes/{class}/pupils/{last}/{first}[?range=]   a pupil's page
//   GET /api/classes/{class}/class.csv, .../studat.dat, .../history.csv ("CLASS-history-YYYY-MM-DD.csv")
//   PUT /api/classes/{class}/roster              a CSV list (up to 1 MiB); 400 with the refused lines
//   GET /api/classes/{class}/pupils/{last}/{first}/export   everything kept about the pupil, as JSON
//   DELETE /api/classes/{class}/pupils/{last}/{first}       the pupil erased
// The one-class routes answer 404. A class that is not there answers 404
// before any code is checked.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "front_ends/server/class_code.h"
#include "front_ends/server/history_store.h"
#include "front_ends/server/host_names.h"
#include "front_ends/server/http_routes.h"
#include "front_ends/server/new_pupils.h"
#include "front_ends/server/rate_buckets.h"
#include "front_ends/server/save_queue.h"
#include "front_ends/server/school_store.h"
#include "front_ends/server/teacher_directory.h"
#include "front_ends/server/try_counts.h"
#include "front_ends/server/web_files.h"
#include "school/directory.h"

namespace class_server {

constexpr char kPinHeader[] = "X-Calcuvane-Pin";

struct SchoolLimits {
  int newPupilsPerHour = 100;
  std::size_t mostPupils = 1000;
};

// One class's store, its writer, its limit on new pupils and its history.
struct SchoolClass {
  SchoolClass(std::unique_ptr<records::ClassRecords> store, bool inTurn, const SchoolLimits& limits,
              const Counting& counting, const std::string& what, std::unique_ptr<HistoryStore> classHistory);
  std::unique_ptr<records::ClassRecords> kept;
  records::ClassRecords& records;
  SaveQueue saves;
  NewPupils newPupils;
  std::unique_ptr<HistoryStore> history;  // never null
};

// Where the school is kept and how it is shown: its classes' store, where
// its waits are counted, and (in a district) its name.
struct SchoolPlace {
  std::unique_ptr<SchoolStore> store;
  Counting counting = InProcessCounting();
  std::string name;    // the school's name in a district; empty for a school's own server
  std::string scope;   // what its waits are kept under ("" or "s12:")
  std::string prefix;  // the path it is served under ("" or "/schools/North"), for its pages' links
};

struct SchoolServer {
  SchoolServer(SchoolPlace place, std::unique_ptr<school::SchoolDirectory> school, TeacherLogins::Settings logins,
               WebFiles page, const std::string& listenHost, const std::vector<std::string>& names,
               SchoolLimits pupilLimits, std::chrono::milliseconds codeWait)
      : store(std::move(place.store)),
        counting(std::move(place.counting)),
        name(std::move(place.name)),
        scope(std::move(place.scope)),
        prefix(std::move(place.prefix)),
        directory(std::move(school)),
        teachers(std::move(logins), counting, scope),
        web(std::move(page)),
        hosts(listenHost, names, ComputerNamesAndAddresses),
        limits(pupilLimits),
        codes(std::nullopt, counting.guesses("code-address", codeWait)),
        // five wrong a pupil, all back after 15 minutes
        pins(counting.tokens("pin:" + scope, 5, std::chrono::minutes(3))) {}

  std::unique_ptr<SchoolStore> store;
  Counting counting;
  std::string name;
  std::string scope;
  std::string prefix;
  std::unique_ptr<school::SchoolDirectory> directory;
  TeacherLogins teachers;
  WebFiles web;
  HostNames hosts;
  SchoolLimits limits;
  ClassCode codes;  // no code of its own: each class's is checked
  std::unique_ptr<TokenCounts> pins;
  // Told of every change a teacher or admin makes (a district's audit table).
  std::function<void(const std::string& who, const std::string& what)> audit;
  std::mutex opening;
  std::map<std::string, std::unique_ptr<SchoolClass>> classes;  // by the class's name in lower case
};

// The class's store, opened on first use.
SchoolClass& OpenClass(SchoolServer& server, const school::ClassEntry& entry);
// Each class of the directory, opened, to `each` (for the nightly prune).
void EachClassHistory(SchoolServer& server, const std::function<void(const HistoryStore&)>& each);

void AddSchoolRoutes(HttpRoutes& http, SchoolServer& server);

// The request's line with every pupil's names replaced by a keyed digest;
// `prefix` is the path the school is served under (a district's).
void LogSchoolRequest(SchoolServer& server, const HttpRequest& request, const HttpResponse& response,
                      const std::string& prefix = "");

}  // namespace class_server

// A school's teachers: their classes, each class's dashboard, pupils' pages
// and files, its list replaced, and a pupil shown or erased whole. Every
// change is a line of the log naming the teacher; a pupil is named there by
// a digest only.
#include "front_ends/classroom/class_folder.h"
#include "front_ends/classroom/pupil_export.h"
#include "front_ends/server/class_answers.h"
#include "front_ends/server/class_dashboard.h"
#include "front_ends/server/history_routes.h"
#include "front_ends/server/school_access.h"
#include "school/class_list.h"
#include "school/names.h"

namespace class_server {

namespace {

// Nothing may load but styles written in the page itself: no scripts, no images, and no other page
// may frame it.
constexpr char kPagePolicy[] = "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'";

// The class of the path, which the signed-in teacher reaches.
bool TeacherClass(SchoolServer& server, const HttpRequest& request, HttpResponse& response, school::ClassEntry& entry,
                  std::string& teacher) {
  // A class that is not there answers before the passphrase is looked at, and the class's own
  // right is checked only for a known teacher. `entry` and `teacher` are for use only after true.
  return FindSchoolClass(server, request.matches[1], entry, response) &&
         TeacherSignedIn(server, request, response, teacher) && TeacherOfClass(server, teacher, entry, response);
}

// On false the 500 is already given, so callers chain this after TeacherClass and simply return.
bool ReadClassFile(SchoolServer& server, const school::ClassEntry& entry, std::vector<std::uint8_t>& file,
                   HttpResponse& response) {
  if (OpenClass(server, entry).records.ReadClass(file)) return true;
  Answer(response, 500, "the class file cannot be read");
  return false;
}

// Class names and codes are letters, digits and '-': nothing to escape.
void GetTeacherClasses(SchoolServer& server, const HttpRequest& request, HttpResponse& response) {
  std::string teacher;
  if (!TeacherSignedIn(server, request, response, teacher)) return;
  std::vector<school::ClassEntry> classes;
  // The list comes from ClassesOf, already cut to what this teacher reaches, so no further check
  // per class is made before its code is shown.
  if (!ClassesOf(server, teacher, classes)) return Answer(response, 500, "the school's directory cannot be read");
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Your classes</title></head>\n<body>\n"
      "<h1>Your classes</h1>\n<table>\n<tr><th>Class</th><th>Class code</th></tr>\n";
  // Links carry the school's prefix: "/schools/North" and "5B" give "/schools/North/classes/5B".
  // With an empty prefix the link starts at "/classes/".
  for (const school::ClassEntry& entry : classes)
    page += "<tr><td><a href=\"" + server.prefix + "/classes/" + entry.name + "\">" + entry.name + "</a></td><td>" +
            entry.code + "</td></tr>\n";
  response.set_header("Content-Security-Policy", kPagePolicy);
  response.set_content(page + "</table>\n</body></html>\n", "text/html; charset=utf-8");
}

// Replaces every occurrence and goes on after the inserted text, so a replacement that holds
// `from` is not replaced again. `from` must not be empty: an empty string is found at every place
// and the loop would not end.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The class's dashboard and pupils' pages, at the class's own addresses.
DashboardPlace PlaceOf(SchoolServer& server, const school::ClassEntry& entry) {
  const std::string page = server.prefix + "/classes/" + entry.name;
  // The history is lent as a bare pointer; the class in the server's map owns it and outlives the
  // request. A pupil's link is made by adding to the third value, such as "/classes/5B/pupils/".
  return {OpenClass(server, entry).history.get(), page, page + "/pupils/", server.store->TermFolder()};
}

// The one class's dashboard, its links to this class's files and its code shown.
void GetClassView(SchoolServer& server, const HttpRequest& request, HttpResponse& response) {
  school::ClassEntry entry;
  std::string teacher;
  std::vector<std::uint8_t> file;
  // The rights come first and the file second, so the class's records are not opened for a caller
  // who may not see them.
  if (!TeacherClass(server, request, response, entry, teacher) || !ReadClassFile(server, entry, file, response)) return;
  Private(response);
  GiveDashboard(PlaceOf(server, entry), request, file, response);
  // GiveDashboard writes the page with the one-class server's links. The body is taken out,
  // changed and put back at the end, so anything that needs the finished page belongs after that.
  std::string page = std::move(response.body);
  const std::string files = server.prefix + "/api/classes/" + entry.name + "/";
  // For class 5B with no prefix, "/api/class.csv" becomes "/api/classes/5B/class.csv". Left alone,
  // the link would end at the 404 for unknown services. A new file link on the dashboard needs its
  // own line here.
  Replace(page, "/api/class.csv", files + "class.csv");
  Replace(page, "/api/history.csv", files + "history.csv");
  Replace(page, "/api/studat.dat", files + "studat.dat");
  const std::size_t heading = page.find("</h1>");
  // 5 is the length of "</h1>", so the line with the code lands just after the heading. A body
  // without a heading goes out without that line.
  if (heading != std::string::npos)
    page.insert(heading + 5, "\n<p class=\"code\">Class " + entry.name + ", class code " + entry.code + "</p>");
  response.body = std::move(page);
}

// Shared by the CSV and the backup: the checks and the reading are the same, and `give` only turns
// the bytes into an answer. It is a plain function pointer, so a lambda with captures will not
// fit.
void GetClassFile(SchoolServer& server, const HttpRequest& request, HttpResponse& response,
                  void (*give)(const std::vector<std::uint8_t>&, HttpResponse&)) {
  school::ClassEntry entry;
  std::string teacher;
  std::vector<std::uint8_t> file;
  if (TeacherClass(server, request, response, entry, teacher) && ReadClassFile(server, entry, file, response))
    give(file, response);
}

// A pupil's own page; matches[2] and [3] name the pupil.
void GetPupilPage(SchoolServer& server, const HttpRequest& request, HttpResponse& response) {
  school::ClassEntry entry;
  std::string teacher;
  std::vector<std::uint8_t> file;
  if (!TeacherClass(server, request, response, entry, teacher) || !ReadClassFile(server, entry, file, response)) return;
  Private(response);
  // The page's handler reads the names as matches 1 and 2, so the class is taken out here, while
  // the place keeps the links within this class.
  GivePupilPage(PlaceOf(server, entry), WithoutClass(request), file, response);
}

void GetHistoryCsv(SchoolServer& server, const HttpRequest& request, HttpResponse& response) {
  school::ClassEntry entry;
  std::string teacher;
  // The class file is not read here, as the lines come from the history alone. The class's name is
  // handed on for the name of the download.
  if (TeacherClass(server, request, response, entry, teacher))
    GiveHistoryCsv(*OpenClass(server, entry).history, entry.name, response);
}

// Takes a list whole or not at all. Reading, typing, the refused lines and the empty check all
// come before StoreClassList, so one bad line leaves the stored list as it was.
void PutRoster(SchoolServer& server, const HttpRequest& request, HttpResponse& response) {
  school::ClassEntry entry;
  std::string teacher;
  if (!TeacherClass(server, request, response, entry, teacher)) return;
  const school::RosterReading reading = school::ReadRosterCsv(request.body, nullptr);
  if (!reading.problem.empty()) return Answer(response, 400, reading.problem);
  school::TypedRoster typed;
  const school::Answer typing = school::TypeClassList(*server.directory, entry.name, reading, typed);
  // A 500, not a 400: this failure is not about the lines of the list, which are reported through
  // `refused` below.
  if (!typing.ok()) return Answer(response, 500, typing.reason);
  if (!typed.refused.empty()) {
    // Two refused lines give "nothing imported: 2 lines refused" and then one line for each, so
    // the teacher can mend them all in one go.
    std::string lines = "nothing imported: " + std::to_string(typed.refused.size()) + " lines refused";
    for (const school::RefusedLine& refused : typed.refused) lines += "\n" + school::RefusalText(refused);
    return Answer(response, 400, lines);
  }
  // Without this an empty upload would go on to replace the list with nothing and take every pupil
  // off it.
  if (typed.pupils.empty()) return Answer(response, 400, "nothing imported: the list names no pupil");
  school::RosterChange change;
  const school::Answer stored = school::StoreClassList(*server.directory, entry.name, typed.pupils, change);
  if (!stored.ok()) return Answer(response, 500, stored.reason);
  // Room for both texts: the JSON is the longer, 30 fixed characters and three numbers of up to
  // 11, so 63 and the closing zero.
  char counts[96];
  std::snprintf(counts, sizeof counts, "added %d, kept %d, taken off %d", change.added, change.kept, change.takenOff);
  // Written only once the list is stored. The call gets a string built from `counts`, so the
  // buffer is free to be filled again for the JSON.
  LogChange(server, teacher, "replaced the list of class " + entry.name + ": " + counts);
  std::snprintf(counts, sizeof counts, "{\"added\":%d,\"kept\":%d,\"takenOff\":%d}", change.added, change.kept,
                change.takenOff);
  response.set_content(counts, "application/json");
}

}  // namespace

// A captured part stops at a slash, so the pattern for a class's page does not take in the longer
// path of a pupil's page. The routes that show or erase a pupil are added from here too, so
// AddSchoolRoutes must not add them again.
void AddSchoolTeacherRoutes(HttpRoutes& http, SchoolServer& server) {
  http.Get("/classes", [&server](const HttpRequest& q, HttpResponse& a) { GetTeacherClasses(server, q, a); });
  http.Get(R"(/classes/([^/]*))", [&server](const HttpRequest& q, HttpResponse& a) { GetClassView(server, q, a); });
  http.Get(R"(/classes/([^/]*)/pupils/([^/]*)/([^/]*))",
           [&server](const HttpRequest& q, HttpResponse& a) { GetPupilPage(server, q, a); });
  http.Get(R"(/api/classes/([^/]*)/history\.csv)",
           [&server](const HttpRequest& q, HttpResponse& a) { GetHistoryCsv(server, q, a); });
  http.Get(R"(/api/classes/([^/]*)/class\.csv)",
           [&server](const HttpRequest& q, HttpResponse& a) { GetClassFile(server, q, a, GiveCsv); });
  http.Get(R"(/api/classes/([^/]*)/studat\.dat)",
           [&server](const HttpRequest& q, HttpResponse& a) { GetClassFile(server, q, a, GiveBackup); });
  http.Put(R"(/api/classes/([^/]*)/roster)",
           [&server](const HttpRequest& q, HttpResponse& a) { PutRoster(server, q, a); });
  AddSchoolPupilRecordRoutes(http, server);
}

}  // namespace class_server

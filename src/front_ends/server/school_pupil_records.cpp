// What a school keeps about one pupil, for the pupil's teacher: shown whole
// as JSON, or erased whole (the record, any damaged copy of the class file
// holding the names, the place on the list).
#include <ctime>

#include "front_ends/classroom/class_table.h"
#include "front_ends/classroom/pupil_export.h"
#include "front_ends/server/class_answers.h"
#include "front_ends/server/pupil_requests.h"
#include "front_ends/server/school_access.h"
#include "school/names.h"

namespace class_server {

namespace {

constexpr char kPupilPath[] = R"(/api/classes/([^/]*)/pupils/([^/]*)/([^/]*))";
constexpr char kExportPath[] = R"(/api/classes/([^/]*)/pupils/([^/]*)/([^/]*)/export)";

// Filled by TeacherAndPupil and whole only when that returned true; a failed check can leave it
// half filled.
struct NamedPupil {
  school::ClassEntry entry;
  std::string teacher;
  std::string last;  // as typed, upper case
  std::string first;
};

// The first check that fails has given the answer, so callers just return. The names are read
// last: a caller who is not signed in, or not this class's teacher, hears nothing about them.
bool TeacherAndPupil(SchoolServer& server, const HttpRequest& request, HttpResponse& response, NamedPupil& pupil) {
  if (!FindSchoolClass(server, request.matches[1], pupil.entry, response) ||
      !TeacherSignedIn(server, request, response, pupil.teacher) ||
      !TeacherOfClass(server, pupil.teacher, pupil.entry, response))
    return false;
  records::StudentRecord names;
  std::string reason;
  if (!PupilFromPath(request.matches[2], request.matches[3], names, reason)) {
    Answer(response, 400, reason);
    return false;
  }
  pupil.last = names.lastName;
  pupil.first = names.firstName;
  // Only ASCII letters change: 'b' is 98, less 32 gives 66, 'B'. Other bytes stay as typed.
  for (std::string* name : {&pupil.last, &pupil.first})
    for (char& c : *name) c = static_cast<char>(c - ('a' <= c && c <= 'z' ? 'a' - 'A' : 0));
  return true;
}

// False has two meanings, told apart by `unavailable`: the directory could not be read, or the
// pupil is not on the list. A class without a list counts as the second.
bool ListedPupil(SchoolServer& server, const NamedPupil& pupil, school::RosterPupil& listed, bool& unavailable) {
  std::optional<std::vector<school::RosterPupil>> roster;
  unavailable = !server.directory->Roster(pupil.entry.name, roster).ok();
  if (unavailable || !roster) return false;
  for (const school::RosterPupil& one : *roster) {
    if (school::SameName(one.last, pupil.last) && school::SameName(one.first, pupil.first)) {
      listed = one;
      return true;
    }
  }
  return false;
}

// Gathers what the list, the class file and the history hold under the pupil's names. A source
// that has nothing is no error; one that cannot be read ends in a 500, so a teacher does not take
// a partial export for a whole one.
void ExportPupil(SchoolServer& server, const HttpRequest& request, HttpResponse& response) {
  NamedPupil pupil;
  if (!TeacherAndPupil(server, request, response, pupil)) return;
  school::RosterPupil listed;
  bool unavailable = false;
  const bool onList = ListedPupil(server, pupil, listed, unavailable);
  if (unavailable) return Answer(response, 500, "the school's directory cannot be read");
  std::vector<std::uint8_t> file;
  SchoolClass& place = OpenClass(server, pupil.entry);
  if (!place.records.ReadClass(file)) return Answer(response, 500, "the class file cannot be read");
  const std::vector<classroom::PupilRow> rows = classroom::ClassRows(file);
  // Points into `rows`, which must stay unchanged until the JSON is built. The first row with the
  // names is taken; null means the class file has none.
  const classroom::PupilRow* found = nullptr;
  for (const classroom::PupilRow& row : rows) {
    if (!found && school::SameName(row.lastName, pupil.last) && school::SameName(row.firstName, pupil.first))
      found = &row;
  }
  std::vector<history::Line> lines;
  // Held here: the range below must not outlive what the store handed out.
  const std::shared_ptr<const history::ReadResult> kept = place.history->Read(std::time(nullptr));
  for (const history::Line& line : kept->lines)
    if (school::SameName(line.last, pupil.last) && school::SameName(line.first, pupil.first)) lines.push_back(line);
  // One source is enough for an export: a pupil on the list who has never saved still gets one,
  // with no row and no lines.
  if (!found && !onList && lines.empty()) return Answer(response, 404, "this class keeps nothing about that pupil");
  response.set_content(
      classroom::PupilExportJson(pupil.entry.name, pupil.last, pupil.first, onList ? listed.shown : "", found, lines),
      "application/json");
}

// Erases from the store first, then from the list, then writes the log. A busy or failed store
// returns before the list is touched, which keeps the 503's "nothing was erased" true.
void DeletePupil(SchoolServer& server, const HttpRequest& request, HttpResponse& response) {
  NamedPupil pupil;
  if (!TeacherAndPupil(server, request, response, pupil)) return;
  OpenClass(server, pupil.entry);
  std::vector<std::string> erased;
  std::string reason;
  const Erasure erasure = server.store->ErasePupil(pupil.entry, pupil.last, pupil.first, erased, reason);
  if (erasure == Erasure::Busy) {
    response.set_header("Retry-After", "5");
    return Answer(response, 503, "the class's records are busy: nothing was erased, try again");
  }
  if (erasure == Erasure::Failed) return Answer(response, 500, reason);
  const school::Answer off = server.directory->RemoveFromRoster(pupil.entry.name, pupil.last, pupil.first);
  // Only an unavailable directory is an error here. Another outcome that is not ok means no place
  // was taken off the list, and the answer then rests on what the store erased.
  if (off.outcome == school::Outcome::Unavailable) return Answer(response, 500, off.reason);
  if (off.ok()) erased.push_back("the place on the list");
  if (erased.empty()) return Answer(response, 404, "this class keeps nothing about that pupil");
  // Reached only when something was erased. The log gets the digest and a count, such as "(2
  // things)", while the lines themselves go to the teacher alone.
  LogChange(server, pupil.teacher,
            "erased pupil " + PupilDigest(server, pupil.entry.name, pupil.last, pupil.first) + " of class " +
                pupil.entry.name + " (" + std::to_string(erased.size()) + " things)");
  std::string said = "erased:";
  for (const std::string& line : erased) said += "\n  " + line;
  Answer(response, 200, said);
}

}  // namespace

// Both patterns capture the class, the last name and the first name as matches 1 to 3, the places
// TeacherAndPupil reads them from.
void AddSchoolPupilRecordRoutes(HttpRoutes& http, SchoolServer& server) {
  http.Get(kExportPath, [&server](const HttpRequest& q, HttpResponse& a) { ExportPupil(server, q, a); });
  http.Delete(kPupilPath, [&server](const HttpRequest& q, HttpResponse& a) { DeletePupil(server, q, a); });
}

}  // namespace class_server

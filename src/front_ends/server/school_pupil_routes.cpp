// A school's pupils: the class's code on every request, the class's list
// and the pupils' PINs, then the same record and history routes as one
// class's.
#include "front_ends/classroom/pupil_export.h"
#include "front_ends/server/class_answers.h"
#include "front_ends/server/history_routes.h"
#include "front_ends/server/school_access.h"

namespace class_server {

namespace {

constexpr char kPupilPath[] = R"(/api/classes/([^/]*)/pupils/([^/]*)/([^/]*))";

// The class and the pupil's right to it; `entry` then names the class.
bool PupilLetIn(SchoolServer& server, const HttpRequest& request, HttpResponse& response, school::ClassEntry& entry,
                bool* listed) {
  // The order matters: the class must exist before its code can be compared, and the code must be
  // right before the list is asked, so a caller without the code cannot find out which names are
  // on it.
  return FindSchoolClass(server, request.matches[1], entry, response) &&
         PupilHasCode(server, entry, request, response) &&
         PupilOnList(server, entry, request.matches[2], request.matches[3], request, response, listed);
}

void GetSchoolPupil(SchoolServer& server, const HttpRequest& request, HttpResponse& response) {
  school::ClassEntry entry;
  bool listed = false;
  if (!PupilLetIn(server, request, response, entry, &listed)) return;
  // The one-class handler does the work on this class's records. It expects the pupil's names as
  // the first matches, hence WithoutClass.
  GetPupil(OpenClass(server, entry).records, WithoutClass(request), response);
}

void PutSchoolPupil(SchoolServer& server, const HttpRequest& request, HttpResponse& response) {
  school::ClassEntry entry;
  bool listed = false;
  if (!PupilLetIn(server, request, response, entry, &listed)) return;
  SchoolClass& place = OpenClass(server, entry);
  PupilClass pupils{place.records, place.saves, place.newPupils};
  // The last flag is true for a class that has no list, where PupilOnList could not vouch for the
  // name. `listed` must therefore come from the PupilLetIn call above.
  PutPupil(pupils, WithoutClass(request), response, {true, !listed});
}

// The pupil's history lines; a line kept already is not kept again.
void PostSchoolHistory(SchoolServer& server, const HttpRequest& request, HttpResponse& response) {
  school::ClassEntry entry;
  bool listed = false;
  if (!PupilLetIn(server, request, response, entry, &listed)) return;
  PostHistory(*OpenClass(server, entry).history, WithoutClass(request), response);
}

// Asks for the class's code but no PIN, as the path names no pupil. The JSON gives the names and
// the shown form only; PINs must stay out of it, since everyone with the code can read it.
void GetRoster(SchoolServer& server, const HttpRequest& request, HttpResponse& response) {
  school::ClassEntry entry;
  if (!FindSchoolClass(server, request.matches[1], entry, response) || !PupilHasCode(server, entry, request, response))
    return;
  // Called before the directory is read, so the 500 and the 404 below go through it as well as the
  // list.
  Private(response);
  std::optional<std::vector<school::RosterPupil>> roster;
  if (!server.directory->Roster(entry.name, roster).ok())
    return Answer(response, 500, "the school's directory cannot be read");
  if (!roster) return Answer(response, 404, "this class has no list");
  std::string json = "{\"pupils\":[";
  for (const school::RosterPupil& pupil : *roster) {
    // The text ends in '[' before the first pupil and in '}' after each one, so a comma goes only
    // between two. An empty list gives {"pupils":[]}, unlike the 404 of a class with no list.
    if (json.back() == '}') json += ',';
    json += "{\"last\":" + classroom::JsonText(pupil.last) + ",\"first\":" + classroom::JsonText(pupil.first) +
            ",\"shown\":" + classroom::JsonText(pupil.shown) + "}";
  }
  response.set_content(json + "]}", "application/json");
}

}  // namespace

// Match 0 is the whole path and match 1 the class: {path, "5B", "DOE", "ANN"} becomes {path,
// "DOE", "ANN"}. Call it only for a route that captures the class, as the erase needs a match 1.
// The caller's request is left as it was, and the copy keeps its full path.
HttpRequest WithoutClass(const HttpRequest& request) {
  HttpRequest inner = request;
  inner.matches.erase(inner.matches.begin() + 1);
  return inner;
}

void AddSchoolPupilRoutes(HttpRoutes& http, SchoolServer& server) {
  http.Get(kPupilPath, [&server](const HttpRequest& q, HttpResponse& a) { GetSchoolPupil(server, q, a); });
  http.Put(kPupilPath, [&server](const HttpRequest& q, HttpResponse& a) { PutSchoolPupil(server, q, a); });
  http.Post(R"(/api/classes/([^/]*)/pupils/([^/]*)/([^/]*)/history)",
            [&server](const HttpRequest& q, HttpResponse& a) { PostSchoolHistory(server, q, a); });
  http.Get(R"(/api/classes/([^/]*)/roster)",
           [&server](const HttpRequest& q, HttpResponse& a) { GetRoster(server, q, a); });
}

}  // namespace class_server

/*
 * Puts a school's routes together and writes its request log. Requests meet a check of host and
 * path separators, then the status and class list, the pupils' and teachers' routes, and last the
 * catch-alls for unknown services and web files. The log works apart from the routes, from the
 * path alone, and swaps a pupil's names for a digest.
 */
#include <regex>

#include "front_ends/classroom/pupil_export.h"
#include "front_ends/server/class_answers.h"
#include "front_ends/server/school_access.h"
#include "front_ends/server/server_routes.h"

namespace class_server {

namespace {

// Asks for no code, so it tells only each class's name and whether it has a list; the class codes
// stay out. One list that cannot be read turns the whole answer into a 500.
void GetClasses(SchoolServer& server, HttpResponse& response) {
  Private(response);
  std::vector<school::ClassEntry> classes;
  if (!server.directory->Classes(classes).ok()) return Answer(response, 500, "the school's directory cannot be read");
  std::string json = "{\"classes\":[";
  for (const school::ClassEntry& entry : classes) {
    std::optional<std::vector<school::RosterPupil>> roster;
    if (!server.directory->Roster(entry.name, roster).ok())
      return Answer(response, 500, "the school's directory cannot be read");
    if (json.back() == '}') json += ',';
    json += "{\"name\":" + classroom::JsonText(entry.name) + ",\"roster\":" + (roster ? "true" : "false") + "}";
  }
  response.set_content(json + "]}", "application/json");
}

// A district's school says which it is and whether its store answers.
void GetStatus(SchoolServer& server, HttpResponse& response) {
  // An empty name marks a school's own server, whose answer is fixed and does not ask the store.
  if (server.name.empty())
    return response.set_content("{\"server\":\"calcuvane-server\",\"mode\":\"school\"}", "application/json");
  Private(response);
  response.set_content(
      "{\"server\":\"calcuvane-server\",\"mode\":\"school\",\"school\":" + classroom::JsonText(server.name) +
          ",\"store\":\"" + (server.store->Reachable() ? "reachable" : "unreachable") + "\"}",
      "application/json");
}

}  // namespace

void AddSchoolRoutes(HttpRoutes& http, SchoolServer& server) {
  http.DefaultHeaders({{"X-Content-Type-Options", "nosniff"}, {"Referrer-Policy", "no-referrer"}});
  http.Before([&server](const HttpRequest& request, HttpResponse& response) {
    // True means the request was refused and the answer is already filled in. The second check
    // runs only if the first let the request pass, so just one of them answers.
    return RefusedHost(server.hosts, request, response) || RefusedSeparator(request, response);
  });
  http.Get("/api/status", [&server](const HttpRequest&, HttpResponse& a) { GetStatus(server, a); });
  http.Get("/api/classes", [&server](const HttpRequest&, HttpResponse& a) { GetClasses(server, a); });
  AddSchoolPupilRoutes(http, server);
  AddSchoolTeacherRoutes(http, server);
  // Gives a plain 404 to GETs under /api/ that no route above took, and to the one-class /class
  // page. These stay below the real routes and above the web files, whose pattern matches every
  // path.
  const auto none = [](const HttpRequest&, HttpResponse& a) { Answer(a, 404, "no such service"); };
  http.Get(R"(/api/.*)", none);
  http.Get("/class", none);
  http.Get(R"(/.*)", [&server](const HttpRequest& q, HttpResponse& a) { GiveWebFile(server.web, q, a); });
}

void LogSchoolRequest(SchoolServer& server, const HttpRequest& request, const HttpResponse& response,
                      const std::string& prefix) {
  // A pupil's record and history, and the teacher's page of the pupil.
  static const std::regex pupil(R"(((?:/api)?/classes/[^/]*/pupils/)([^/]*)/([^/]*)(.*))");
  static const std::regex className(R"((?:/api)?/classes/([^/]*)/.*)");
  std::smatch found;
  // A path that names no pupil is logged as it stands, after the prefix.
  if (!std::regex_match(request.path, found, pupil)) return LogRequestAs(request, response, prefix + request.path);
  std::smatch inClass;
  std::regex_match(request.path, inClass, className);
  // For "/api/classes/5B/pupils/DOE/ANN/history" the class is "5B", the names are "DOE" and "ANN",
  // and the line reads "/api/classes/5B/pupils/{pupil ...}/history" with the digest in the braces.
  const std::string digest = PupilDigest(server, inClass[1], found[2], found[3]);
  LogRequestAs(request, response, prefix + found[1].str() + "{pupil " + digest + "}" + found[4].str());
}

}  // namespace class_server

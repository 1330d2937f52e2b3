/*
 * Serves many schools from one process by passing requests on to the routes of the school they
 * name. The status and the list of schools are answered here; a path under /schools/ goes to
 * IntoSchool, which gets the school from District, takes the prefix off and calls that school's
 * own routes. Opened schools stay in one map under the lock opening_, shared by the requests, the
 * nightly prune and the log. School may ask the database and open a school, while Opened looks
 * only in the map.
 */
#include "front_ends/server/district_server.h"

#include "front_ends/classroom/pupil_export.h"
#include "front_ends/server/class_answers.h"
#include "front_ends/server/district_counts.h"
#include "front_ends/server/district_store.h"
#include "front_ends/server/server_routes.h"
#include "history/svg_plot.h"
#include "school/names.h"
#include "stores/postgres/pg_directory.h"
#include "stores/postgres/pg_throttle.h"

namespace class_server {
namespace {

// The first group is the school's name, the second the rest from its slash on:
// "/schools/North/api/status" gives "North" and "/api/status", and "/schools/North" leaves the
// second unmatched.
constexpr char kSchoolPath[] = R"(/schools/([^/]+)(/.*)?)";
constexpr char kSchoolPrefix[] = "/schools/";

void Away(HttpResponse& response) {
  Private(response);
  response.set_header("Retry-After", "5");
  Answer(response, 503, "the district's database cannot be reached now: send it again");
}

// The school's route, the prefix taken off the path and the target.
void IntoSchool(District& district, const HttpRequest& request, HttpResponse& response) {
  bool away = false;
  DistrictSchool* school = district.School(request.matches[1], &away);
  if (!school) return away ? Away(response) : Answer(response, 404, "no school of that name in this district");
  // Without the last slash, a relative link on the page would resolve beside the school's name
  // instead of under it. A 308 makes the client repeat the same method and body at the new place.
  if (request.matches[2].empty()) {
    response.set_header("Location", kSchoolPrefix + request.matches[1] + "/");
    return Answer(response, 308, "the school's page is at its name with a '/' after it");
  }
  HttpRequest inner = request;
  inner.path = request.matches[2];
  // The search starts behind the prefix (sizeof counts the closing null, hence the - 1), so the
  // slash it finds is the one that ends the name. "/schools/North/api?x=1" becomes "/api?x=1": the
  // query stays on the target.
  const std::size_t rest = request.target.find('/', sizeof kSchoolPrefix - 1);
  inner.target = rest == std::string::npos ? "/" : request.target.substr(rest);
  school->routes.Answer(inner, response);
}

void GetSchools(District& district, HttpResponse& response, bool page) {
  Private(response);
  std::vector<pg::SchoolEntry> schools;
  if (!pg::Schools(district.pool, schools).ok()) return Away(response);
  std::string json = "{\"schools\":[";
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Schools</title></head>\n"
      "<body>\n<h1>Schools</h1>\n<ul>\n";
  for (const pg::SchoolEntry& school : schools) {
    // The text ends in '[' before the first school and in '}' after one, so the comma falls only
    // between two entries.
    if (json.back() == '}') json += ',';
    json += "{\"name\":" + classroom::JsonText(school.name) + "}";
    const std::string name = history::Escaped(school.name);
    html += "<li><a href=\"/schools/" + name + "/\">" + name + "</a></li>\n";
  }
  if (!page) return response.set_content(json + "]}", "application/json");
  // The page has no script, style or image, so its policy can refuse every source.
  response.set_header("Content-Security-Policy", "default-src 'none'; frame-ancestors 'none'");
  response.set_content(html + "</ul>\n</body></html>\n", "text/html; charset=utf-8");
}

void GetStatus(District& district, HttpResponse& response) {
  Private(response);
  response.set_content(std::string("{\"server\":\"calcuvane-server\",\"mode\":\"district\",\"store\":\"") +
                           (DatabaseAnswers(district.pool) ? "reachable" : "unreachable") + "\"}",
                       "application/json");
}

}  // namespace

// The routes are filled in the body, once the server they call is built. As the later member they
// are also destroyed before it.
DistrictSchool::DistrictSchool(SchoolPlace place, std::unique_ptr<school::SchoolDirectory> directory,
                               const DistrictSettings& settings)
    : server(std::move(place), std::move(directory), {settings.adminHash, settings.unit}, WebFiles(settings.webDir),
             settings.listenHost, settings.names, settings.limits, settings.unit) {
  AddSchoolRoutes(routes, server);
}

// The pool and the hosts read the parameter before it is moved from: members are built in the
// order they are declared, so settings_ must stay declared after those two.
District::District(DistrictSettings settings)
    : pool(settings.url, settings.connections),
      hosts(settings.listenHost, settings.names, ComputerNamesAndAddresses),
      settings_(std::move(settings)) {}

DistrictSchool* District::Opened(const std::string& name) {
  const std::lock_guard<std::mutex> hold(opening_);
  const auto found = schools_.find(school::LowerAscii(name));
  return found == schools_.end() ? nullptr : found->second.get();
}

DistrictSchool* District::School(const std::string& name, bool* away) {
  // Checked before the map and the database are touched. away is left as it was, so a malformed
  // name ends as a 404 and not as a 503.
  if (!school::IsClassName(name)) return nullptr;
  // Held across the look-up and the opening, so that two first requests for one school make one
  // DistrictSchool: the second waits and finds it in the map.
  const std::lock_guard<std::mutex> hold(opening_);
  std::unique_ptr<DistrictSchool>& place = schools_[school::LowerAscii(name)];
  // The pointer stays good after the lock is let go, because an opened school is not taken out of
  // the map while the District lives.
  if (place) return place.get();
  pg::SchoolEntry found;
  const school::Answer answer = pg::FindSchool(pool, name, found);
  if (!answer.ok()) {
    *away = answer.outcome == school::Outcome::Unavailable;
    // The [] above has already made an empty entry; without this, names of no school would pile up
    // in the map. The reference place is dead from here on, so nothing may use it before the
    // return.
    schools_.erase(school::LowerAscii(name));
    return nullptr;
  }
  // The school with id 7 gets the scope "s7:", which sets it apart from the other schools of the
  // same database.
  const std::string scope = "s" + std::to_string(found.id) + ":";
  place = std::make_unique<DistrictSchool>(SchoolPlace{DistrictSchoolStore(pool, found.id), DistrictCounting(pool),
                                                       found.name, scope, kSchoolPrefix + found.name},
                                           std::make_unique<pg::Directory>(pool, found.id), settings_);
  // A copy for the callback below, which runs long after found is gone. The callback reads
  // serverLabel when it runs, so a label set after a school was opened still counts.
  const std::string schoolName = found.name;
  place->server.audit = [this, schoolName](const std::string& who, const std::string& what) {
    const std::string problem = pg::RecordAudit(pool, who + " of " + schoolName, what, serverLabel);
    // An audit that fails is reported but does not undo the change, which has been made by then.
    if (!problem.empty())
      std::fprintf(stderr, "calcuvane-server: the change was made but not audited: %s\n", problem.c_str());
  };
  return place.get();
}

void AddDistrictRoutes(HttpRoutes& http, District& district) {
  http.DefaultHeaders({{"X-Content-Type-Options", "nosniff"}, {"Referrer-Policy", "no-referrer"}});
  // The host is checked first; when it is refused, the separator is not looked at.
  http.Before([&district](const HttpRequest& request, HttpResponse& response) {
    return RefusedHost(district.hosts, request, response) || RefusedSeparator(request, response);
  });
  http.Get("/api/status", [&district](const HttpRequest&, HttpResponse& a) { GetStatus(district, a); });
  http.Get("/api/schools", [&district](const HttpRequest&, HttpResponse& a) { GetSchools(district, a, false); });
  http.Get("/", [&district](const HttpRequest&, HttpResponse& a) { GetSchools(district, a, true); });
  const auto school = [&district](const HttpRequest& q, HttpResponse& a) { IntoSchool(district, q, a); };
  http.Get(kSchoolPath, school);
  http.Put(kSchoolPath, school);
  http.Post(kSchoolPath, school);
  http.Delete(kSchoolPath, school);
}

void EachDistrictHistory(District& district, const std::function<void(const HistoryStore&)>& each) {
  // The waits that are over go with the night's prune, so the table keeps
  // only the keys still waiting.
  pg::ForgetFullBuckets(district.pool);
  std::vector<pg::SchoolEntry> schools;
  // A database away now is pruned the next night.
  if (!pg::Schools(district.pool, schools).ok()) return;
  // Written by School but not read here: a school that cannot be opened is passed over and the
  // loop goes on to the next.
  bool away = false;
  for (const pg::SchoolEntry& entry : schools)
    if (DistrictSchool* school = district.School(entry.name, &away)) EachClassHistory(school->server, each);
}

void LogDistrictRequest(District& district, const HttpRequest& request, const HttpResponse& response) {
  // Static, so the pattern is compiled once and not for every request logged.
  static const std::regex inSchool(kSchoolPath);
  std::smatch found;
  if (!std::regex_match(request.path, found, inSchool) || !found[2].matched)
    return LogRequestAs(request, response, request.path);
  // A path of no school is shown only as far as where the school's name stood.
  DistrictSchool* school = district.Opened(found[1]);
  // Opened and not School, so that writing a log line asks the database nothing and opens no
  // school.
  if (!school) return LogRequestAs(request, response, std::string(kSchoolPrefix) + "{unknown}");
  HttpRequest inner = request;
  inner.path = found[2];
  LogSchoolRequest(school->server, inner, response, kSchoolPrefix + found[1].str());
}

}  // namespace class_server

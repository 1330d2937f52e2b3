// The servers of a district (--store postgresql://…): every school of the
// district's database, each under its own prefix with the same routes as a
// school's own server, and nothing kept in the process that another server
// of the district must know (the waits are in the database too), so that
// any number of them may stand behind one load balancer.
//
//   GET /                          the district's schools, each a link to its page
//   GET /api/status                {"server":"calcuvane-server","mode":"district","store":"reachable"}
//                                  ("unreachable" while the database is away)
//   GET /api/schools               {"schools":[{"name":"North"},...]}
//   /schools/{school}/...          that school's page and routes (school_server.h), its
//                                  /api/status saying "mode":"school" with "school" and "store"
// A school that is not there answers 404; while the database is away, 503
// with Retry-After (a save is kept by the page and sent again).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "front_ends/server/host_names.h"
#include "front_ends/server/http_routes.h"
#include "front_ends/server/school_server.h"
#include "stores/postgres/pg_pool.h"

namespace class_server {

struct DistrictSettings {
  std::string url;
  int connections = 16;                  // the pool's, per server
  std::optional<std::string> adminHash;  // the district's admin, who reaches every school
  std::chrono::milliseconds unit;        // the second of the waits
  std::string webDir;
  std::string listenHost;
  std::vector<std::string> names;  // --name
  SchoolLimits limits;
};

struct DistrictSchool {
  DistrictSchool(SchoolPlace place, std::unique_ptr<school::SchoolDirectory> directory,
                 const DistrictSettings& settings);
  SchoolServer server;
  HttpRoutes routes;
};

class District {
 public:
  explicit District(DistrictSettings settings);

  pg::Pool pool;
  HostNames hosts;
  // Which server made a change, for the audit table ("NAME:PORT"); set before serving.
  std::string serverLabel;

  // The school of that name, opened when first asked for and kept; null
  // when there is none, or when the database cannot be asked (*away).
  DistrictSchool* School(const std::string& name, bool* away);
  // The school if it was opened before; the database is not asked.
  DistrictSchool* Opened(const std::string& name);

 private:
  DistrictSettings settings_;
  std::mutex opening_;
  std::map<std::string, std::unique_ptr<DistrictSchool>> schools_;  // by the name in lower case
};

void AddDistrictRoutes(HttpRoutes& http, District& district);

// Each class's history of every school, for the nightly prune (every
// server prunes: a line pruned twice is pruned once); the waits that are
// over are forgotten first.
void EachDistrictHistory(District& district, const std::function<void(const HistoryStore&)>& each);

// The request's line, a pupil's names replaced by a keyed digest as the school's log does.
void LogDistrictRequest(District& district, const HttpRequest& request, const HttpResponse& response);

}  // namespace class_server

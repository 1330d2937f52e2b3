// The one-class server's routes of the class's history: the pupils' page
// posts to it, the teacher reads it as CSV, the dashboard and the pupils'
// pages draw from it.
#include "front_ends/server/class_dashboard.h"
#include "front_ends/server/history_routes.h"
#include "front_ends/server/server_routes.h"

namespace class_server {

namespace {

DashboardPlace OneClassPlace(const ClassServer& server) {
  return {&server.history, "/class", "/pupils/", server.schoolDir};
}

}  // namespace

void AddHistoryRoutes(HttpRoutes& http, ClassServer& server) {
  http.Post(R"(/api/pupils/([^/]*)/([^/]*)/history)",
            [&server](const HttpRequest& q, HttpResponse& a) { PostHistory(server.history, q, a); });
  http.Get("/api/history.csv", [&server](const HttpRequest& q, HttpResponse& a) {
    ForTeacher(server, q, a, [&server](const auto&, HttpResponse& r) { GiveHistoryCsv(server.history, "class", r); });
  });
  http.Get("/class", [&server](const HttpRequest& q, HttpResponse& a) {
    ForTeacher(server, q, a,
               [&](const auto& file, HttpResponse& r) { GiveDashboard(OneClassPlace(server), q, file, r); });
  });
  http.Get(R"(/pupils/([^/]*)/([^/]*))", [&server](const HttpRequest& q, HttpResponse& a) {
    ForTeacher(server, q, a,
               [&](const auto& file, HttpResponse& r) { GivePupilPage(OneClassPlace(server), q, file, r); });
  });
}

}  // namespace class_server

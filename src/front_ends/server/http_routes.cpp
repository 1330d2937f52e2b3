/*
 * Gives a request to the first route whose method and whole-path pattern both fit, unless the
 * earlier check has answered it.
 */
#include "front_ends/server/http_routes.h"

namespace class_server {

void HttpRoutes::Add(const char* method, const char* pattern, HttpHandler handler) {
  routes_.push_back({method, std::regex(pattern), std::move(handler)});
}

void HttpRoutes::Answer(HttpRequest& request, HttpResponse& response) const {
  // Set first, so that the check or the handler can replace a default through set_header.
  response.headers = defaults_;
  if (before_ && before_(request, response)) return;
  const std::string method = request.method == "HEAD" ? "GET" : request.method;
  for (const Route& route : routes_) {
    std::smatch found;
    if (route.method != method || !std::regex_match(request.path, found, route.pattern)) continue;
    // A group that took no part becomes an empty string, so later groups keep their numbers.
    request.matches.assign(found.begin(), found.end());
    route.handler(request, response);
    return;
  }
  response.status = 404;
  response.set_content("no such service\n", "text/plain; charset=utf-8");
}

}  // namespace class_server

// The routes of a server: a method and a pattern of the whole decoded path
// to a handler, tried in the order added; one check before them all that
// may answer first. HEAD is answered as GET without the body.
#pragma once

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "front_ends/server/http_message.h"

namespace class_server {

using HttpHandler = std::function<void(const HttpRequest&, HttpResponse&)>;

class HttpRoutes {
 public:
  // Answers (true) before any route, or lets the request through (false).
  void Before(std::function<bool(const HttpRequest&, HttpResponse&)> check) { before_ = std::move(check); }
  // Sent with every answer, before the route's own.
  void DefaultHeaders(HttpFields fields) { defaults_ = std::move(fields); }
  void Get(const char* pattern, HttpHandler handler) { Add("GET", pattern, std::move(handler)); }
  void Put(const char* pattern, HttpHandler handler) { Add("PUT", pattern, std::move(handler)); }
  void Delete(const char* pattern, HttpHandler handler) { Add("DELETE", pattern, std::move(handler)); }

  // Fills request.matches for the route taken; 404 when none matches.
  void Answer(HttpRequest& request, HttpResponse& response) const;

 private:
  struct Route {
    std::string method;
    std::regex pattern;
    HttpHandler handler;
  };
  void Add(const char* method, const char* pattern, HttpHandler handler);

  std::function<bool(const HttpRequest&, HttpResponse&)> before_;
  std::vector<Route> routes_;
  HttpFields defaults_;
};

}  // namespace class_server

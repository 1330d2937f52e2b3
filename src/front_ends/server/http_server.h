// The class server's transport: HTTP/1.1 (or HTTPS) on one address, driven
// by events, so that a connection that waits costs no thread. Every
// connection is held to deadlines: its whole request head within
// headDeadline however slowly it trickles in, a kept-alive connection's
// next request started within idleDeadline, each body and each answer
// within their own. The routes run in a pool of workers, never on the
// threads that move bytes, so that a save waiting for the disk holds up no
// other connection.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "front_ends/server/http_message.h"
#include "front_ends/server/http_routes.h"

namespace class_server {

struct HttpSettings {
  std::string host = "127.0.0.1";
  int port = 8080;              // 0: any free port
  std::string tlsCert, tlsKey;  // both: HTTPS
  std::size_t connectionsPerAddress = 64;
  // Balancers (ranges, "10.0.0.0/8"): their connections are not limited per
  // address, and their requests' client is read from X-Forwarded-For.
  std::vector<std::string> trustedProxies;
  std::size_t mostBodyBytes = 4096;
  // The requests `takesLargeBody` says yes to (method, target as sent) may
  // carry up to largeBodyBytes.
  std::size_t largeBodyBytes = 0;
  std::function<bool(const std::string& method, const std::string& target)> takesLargeBody;
  std::chrono::milliseconds headDeadline{10000};
  std::chrono::milliseconds idleDeadline{5000};
  // A trusted proxy keeps its connections open to reuse them: closed only
  // after it would have closed them itself, so that its next request never
  // meets a connection closing under it.
  std::chrono::milliseconds proxyIdleDeadline{75000};
  std::chrono::milliseconds bodyDeadline{10000};
  std::chrono::milliseconds answerDeadline{30000};
  std::size_t workers = 64;
};

using HttpLogger = std::function<void(const HttpRequest&, const HttpResponse&)>;

class HttpServer {
 public:
  HttpServer(HttpSettings settings, const HttpRoutes& routes, HttpLogger logger);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and listens. False with a one-line reason (the port is taken, the
  // certificate cannot be used...).
  bool Listen(std::string& error);
  int Port() const;  // once listening: the port taken
  // Serves until Stop; then the requests already being answered finish.
  void Run();
  void Stop();  // from any thread

  struct Core;

 private:
  std::unique_ptr<Core> core_;
};

}  // namespace class_server

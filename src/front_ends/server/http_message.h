// One request as the routes see it, and the answer they fill in. The
// transport (http_server) reads the first and writes the second; nothing
// here knows about sockets.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace class_server {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method;
  std::string target;  // as sent: the path, encoded, and any query
  std::string path;    // decoded, without the query
  HttpFields headers;
  std::string body;
  std::string remote_addr;
  bool secure = false;               // it came over TLS
  std::vector<std::string> matches;  // the route's pattern: the whole path, then each group

  // Header names are matched without regard to case.
  bool has_header(const char* name) const;
  std::string get_header_value(const char* name) const;  // the first, or empty
};

struct HttpResponse {
  int status = 200;
  HttpFields headers;
  std::string body;

  void set_header(const std::string& name, const std::string& value);  // replaces one of that name
  void set_content(std::string content, const char* type);
  std::string get_header_value(const char* name) const;
};

// The value of the named cookie in a Cookie header; empty when not there.
std::string CookieValue(const std::string& header, const std::string& name);

bool SameFieldName(const std::string& a, const char* b);

// "%41b" to "Ab"; false when an escape is cut short or not hexadecimal.
bool PercentDecoded(const std::string& text, std::string& decoded);

}  // namespace class_server

// What a request head must be before anything reads it further: few
// enough fields, one Host, at most one Content-Length, and a body framed
// one way only (chunked, or by its length). A head that breaks one of these
// is answered with its status and the connection closed, so that no two
// readers of it (a proxy before the server, the server) can see two
// different requests in it.
#pragma once

#include <string>

#include "front_ends/server/http_message.h"

namespace class_server {

constexpr std::size_t kMostHeadBytes = 16 * 1024;
constexpr std::size_t kMostHeaderFields = 100;

struct HeadVerdict {
  int status = 0;  // 0: the head may be read on
  const char* reason = "";
};

HeadVerdict CheckHead(const HttpFields& fields);

}  // namespace class_server

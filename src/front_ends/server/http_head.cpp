/*
 * Judges a request's header fields by counting those that name the server or frame the body, and
 * returns at the first rule broken.
 */
#include "front_ends/server/http_head.h"

#include <strings.h>

namespace class_server {

namespace {

std::size_t Count(const HttpFields& fields, const char* name) {
  std::size_t count = 0;
  for (const auto& field : fields) count += SameFieldName(field.first, name) ? 1 : 0;
  return count;
}

const std::string* First(const HttpFields& fields, const char* name) {
  for (const auto& field : fields) {
    if (SameFieldName(field.first, name)) return &field.second;
  }
  return nullptr;
}

}  // namespace

HeadVerdict CheckHead(const HttpFields& fields) {
  if (fields.size() > kMostHeaderFields) return {431, "a request has at most 100 header fields"};
  if (Count(fields, "Host") != 1) return {400, "a request names its server in exactly one Host field"};
  const std::size_t lengths = Count(fields, "Content-Length");
  // A repeated length is refused even when both values agree.
  if (lengths > 1) return {400, "a request gives its body's length once"};
  const std::size_t encodings = Count(fields, "Transfer-Encoding");
  if (encodings == 0) return {};
  if (lengths > 0) return {400, "a body is framed by its length or by chunks, never both"};
  const std::string* encoding = First(fields, "Transfer-Encoding");
  // At least one field was counted, so the pointer is not null. The whole value is compared, so a
  // list such as "gzip, chunked" is refused too.
  if (encodings > 1 || ::strcasecmp(encoding->c_str(), "chunked") != 0)
    return {400, "the only transfer coding taken is chunked"};
  return {};
}

}  // namespace class_server

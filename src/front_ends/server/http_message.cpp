/*
 * Finds and sets header fields without regard to case, and takes apart cookies and percent
 * escapes, for requests and answers held wholly in memory.
 */
#include "front_ends/server/http_message.h"

#include <strings.h>

#include <algorithm>

namespace class_server {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

const std::string* Find(const HttpFields& fields, const char* name) {
  for (const auto& field : fields) {
    if (SameFieldName(field.first, name)) return &field.second;
  }
  return nullptr;
}

}  // namespace

bool SameFieldName(const std::string& a, const char* b) { return ::strcasecmp(a.c_str(), b) == 0; }

bool HttpRequest::has_header(const char* name) const { return Find(headers, name) != nullptr; }

std::string HttpRequest::get_header_value(const char* name) const {
  const std::string* value = Find(headers, name);
  return value ? *value : std::string();
}

// Changes the first match in place, so the field keeps its position and the spelling it was first
// given.
void HttpResponse::set_header(const std::string& name, const std::string& value) {
  for (auto& field : headers) {
    if (SameFieldName(field.first, name.c_str())) {
      field.second = value;
      return;
    }
  }
  headers.emplace_back(name, value);
}

void HttpResponse::set_content(std::string content, const char* type) {
  body = std::move(content);
  set_header("Content-Type", type);
}

std::string HttpResponse::get_header_value(const char* name) const {
  const std::string* value = Find(headers, name);
  return value ? *value : std::string();
}

std::string CookieValue(const std::string& header, const std::string& name) {
  for (std::size_t start = 0; start < header.size();) {
    // The min turns a missing semicolon into the end of the header. For "b" in "a=1; b=2" the
    // second round has start 4, from 5 and end 8, so one character is taken at 7: "2".
    const std::size_t end = std::min(header.find(';', start), header.size());
    std::size_t from = header.find_first_not_of(' ', start);
    // The equals sign is part of the comparison, so "b" does not match "bb=2"; case counts here,
    // unlike in field names.
    if (from < end && header.compare(from, name.size() + 1, name + "=") == 0)
      return header.substr(from + name.size() + 1, end - from - name.size() - 1);
    start = end + 1;
  }
  return {};
}

// On false, decoded still holds what came before the bad escape. A plus sign stays a plus sign.
bool PercentDecoded(const std::string& text, std::string& decoded) {
  decoded.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // Both digits must be there: "%4" has size 2, and 0 + 2 reaches it.
    if (i + 2 >= text.size()) return false;
    const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return false;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

}  // namespace class_server

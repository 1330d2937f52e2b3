#include "front_ends/server/web_files.h"

#include <limits.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace class_server {

namespace {

struct ContentType {
  const char* extension;
  const char* type;
};
const ContentType kContentTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".ico", "image/x-icon"},
    {".txt", "text/plain; charset=utf-8"},
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const char* TypeOf(const std::string& name) {
  for (const ContentType& known : kContentTypes) {
    if (EndsWith(name, known.extension)) return known.type;
  }
  return "application/octet-stream";
}

bool IsPlainName(const std::string& part) {
  if (part.empty() || part[0] == '.') return false;
  for (char c : part) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

// The class file, its lock, its damaged copies and its history all begin
// so: none of them is the page's, whatever folder the page was given.
bool IsRecordsFile(const std::string& part) { return ::strncasecmp(part.c_str(), "studat", 6) == 0; }

std::string Resolved(const std::string& path) {
  char real[PATH_MAX];
  return ::realpath(path.c_str(), real) ? std::string(real) : std::string();
}

}  // namespace

WebFiles::WebFiles(std::string folder) : given_(std::move(folder)), folder_(Resolved(given_)) {}

bool WebFiles::Find(const std::string& path, std::string& content, std::string& type) const {
  if (folder_.empty() || path.empty() || path[0] != '/') return false;
  std::string relative = path == "/" ? "/index.html" : path;
  for (std::size_t start = 1; start <= relative.size();) {
    std::size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string part = relative.substr(start, end - start);
    if (!IsPlainName(part) || IsRecordsFile(part)) return false;
    start = end + 1;
  }
  const std::string file = Resolved(folder_ + relative);
  struct stat info;
  if (file.compare(0, folder_.size() + 1, folder_ + "/") != 0 || ::stat(file.c_str(), &info) != 0 ||
      !S_ISREG(info.st_mode))
    return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  type = TypeOf(relative);
  return true;
}

bool FolderWithin(const std::string& inner, const std::string& outer) {
  const std::string in = Resolved(inner), out = Resolved(outer);
  if (in.empty() || out.empty()) return false;
  return in == out || out == "/" || in.compare(0, out.size() + 1, out + "/") == 0;
}

}  // namespace class_server

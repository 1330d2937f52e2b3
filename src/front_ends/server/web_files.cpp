/*
 * Answers a request path with the bytes, type and tag of a file in one folder. Find checks the
 * path's spelling part by part, then Read resolves links and checks that the result still lies in
 * the folder, so both the name and the place must pass. The plain file is read first, even when a
 * compressed copy then replaces it. The folder is resolved once, at construction, and a folder
 * missing then gives no files later.
 */
#include "front_ends/server/web_files.h"

#include <limits.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// The match is case-sensitive, so "A.PNG" goes out as plain bytes; a name with no known ending
// does too.
const char* TypeOf(const std::string& name) {
  for (const ContentType& known : kContentTypes) {
    if (EndsWith(name, known.extension)) return known.type;
  }
  return "application/octet-stream";
}

// Refusing a leading dot also refuses "." and "..", and refusing an empty part refuses doubled
// slashes.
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

// Links and ".." are followed to the real path; empty when the path does not exist, which callers
// take as not found.
std::string Resolved(const std::string& path) {
  char real[PATH_MAX];
  return ::realpath(path.c_str(), real) ? std::string(real) : std::string();
}

// The coding named in an Accept-Encoding list, and not refused with q=0.
bool Accepts(const std::string& list, const std::string& coding) {
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    const std::string item = list.substr(start, end - start);
    const std::size_t name = item.find_first_not_of(' ');
    const std::size_t nameEnd = std::min(item.find_first_of(" ;", name == std::string::npos ? 0 : name), item.size());
    if (name != std::string::npos && item.compare(name, nameEnd - name, coding) == 0 &&
        nameEnd - name == coding.size()) {
      const std::size_t q = item.find("q=", nameEnd);
      // The first item naming the coding decides: "gzip;q=0, br" refuses gzip and accepts br.
      // Without a q it is accepted. A "*" is not read as a wildcard.
      return q == std::string::npos || std::strtod(item.c_str() + q + 2, nullptr) > 0;
    }
    start = end + 1;
  }
  return false;
}

struct Coding {
  const char* name;
  const char* suffix;
};
// In order of preference: br is tried before gzip, whatever weights the browser gave them.
const Coding kCodings[] = {{"br", ".br"}, {"gzip", ".gz"}};

}  // namespace

// folder_ is resolved from given_, so given_ must stay declared before it: members are initialized
// in that order.
WebFiles::WebFiles(std::string folder) : given_(std::move(folder)), folder_(Resolved(given_)) {}

bool WebFiles::Read(const std::string& relative, WebFile& file) const {
  const std::string path = Resolved(folder_ + relative);
  struct stat info;
  // The slash is part of the comparison, so that "/srv/web2" does not pass for a place in
  // "/srv/web". An unresolved, empty path fails here too.
  if (path.compare(0, folder_.size() + 1, folder_ + "/") != 0 || ::stat(path.c_str(), &info) != 0 ||
      !S_ISREG(info.st_mode))
    return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  file.content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  file.modified = info.st_mtime;
  char etag[80];
  // file.encoding must be set before Read is called, as it becomes part of the tag. A gzip copy of
  // 300 bytes modified 2 seconds after the epoch gets "12c-77359400-gzip", in quotes.
  std::snprintf(etag, sizeof etag, "\"%llx-%llx%s%s\"", static_cast<unsigned long long>(info.st_size),
                static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1000000000ULL +
                    static_cast<unsigned long long>(info.st_mtim.tv_nsec),
                file.encoding.empty() ? "" : "-", file.encoding.c_str());
  file.etag = etag;
  return true;
}

bool WebFiles::Find(const std::string& path, const std::string& acceptEncoding, WebFile& file) const {
  if (folder_.empty() || path.empty() || path[0] != '/') return false;
  std::string relative = path == "/" ? "/index.html" : path;
  // The test is <= so that a trailing slash yields one last empty part, which is refused: "/a/"
  // names no file.
  for (std::size_t start = 1; start <= relative.size();) {
    std::size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string part = relative.substr(start, end - start);
    if (!IsPlainName(part) || IsRecordsFile(part)) return false;
    start = end + 1;
  }
  file = WebFile();
  if (!Read(relative, file)) return false;
  file.type = TypeOf(relative);
  const std::time_t original = file.modified;
  for (const Coding& coding : kCodings) {
    if (!Accepts(acceptEncoding, coding.name)) continue;
    WebFile coded;
    coded.encoding = coding.name;
    // A copy older than the plain file, in whole seconds, is passed over as out of date, and the
    // next coding is tried.
    if (!Read(relative + coding.suffix, coded) || coded.modified < original) continue;
    // Taken from the plain name, since ".br" and ".gz" are not in the table of types.
    coded.type = file.type;
    file = std::move(coded);
    break;
  }
  return true;
}

bool FolderWithin(const std::string& inner, const std::string& outer) {
  const std::string in = Resolved(inner), out = Resolved(outer);
  if (in.empty() || out.empty()) return false;
  // Resolved paths have no trailing slash except the root itself, which needs its own test because
  // "/" + "/" would match nothing.
  return in == out || out == "/" || in.compare(0, out.size() + 1, out + "/") == 0;
}

}  // namespace class_server

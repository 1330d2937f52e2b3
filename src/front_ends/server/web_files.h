// The tutor's page and its files, from one folder: a path names a file in
// it by plain names only (letters, digits, '.', '_', '-', none starting with
// a dot), and the file found must lie inside the folder. No records file is
// ever one of them.
#pragma once

#include <ctime>
#include <string>

namespace class_server {

struct WebFile {
  std::string content;
  std::string type;
  std::string encoding;  // "br", "gzip", or empty: as it lies in the folder
  std::string etag;      // of these bytes: their size, time and coding
  std::time_t modified = 0;
};

class WebFiles {
 public:
  explicit WebFiles(std::string folder);

  // The file a request path names ("/" is index.html). When the browser
  // accepts a coding (Accept-Encoding) and the build made the file so
  // (NAME.br, NAME.gz, no older than NAME), that is taken instead. False
  // when the path is not plain names or no file lies there.
  bool Find(const std::string& path, const std::string& acceptEncoding, WebFile& file) const;
  const std::string& Folder() const { return given_; }

 private:
  bool Read(const std::string& relative, WebFile& file) const;

  std::string given_;
  std::string folder_;  // resolved, empty when it is not there
};

// inner is outer or lies inside it (links followed).
bool FolderWithin(const std::string& inner, const std::string& outer);

}  // namespace class_server

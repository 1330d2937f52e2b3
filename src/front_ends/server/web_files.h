// The tutor's page and its files, from one folder: a path names a file in
// it by plain names only (letters, digits, '.', '_', '-', none starting with
// a dot), and the file found must lie inside the folder. No records file is
// ever one of them.
#pragma once

#include <string>

namespace class_server {

class WebFiles {
 public:
  explicit WebFiles(std::string folder);

  // The file a request path names ("/" is index.html) and its content type.
  // False when the path is not plain names or no file lies there.
  bool Find(const std::string& path, std::string& content, std::string& type) const;
  const std::string& Folder() const { return given_; }

 private:
  std::string given_;
  std::string folder_;  // resolved, empty when it is not there
};

// inner is outer or lies inside it (links followed).
bool FolderWithin(const std::string& inner, const std::string& outer);

}  // namespace class_server

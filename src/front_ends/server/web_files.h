// The tutor's page and its files, from one folder: a path names a file in
// it by plain names only (letters, digits, '.', '_', '-', none starting with
// a dot), and the file found must lie inside the folder.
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

}  // namespace class_server

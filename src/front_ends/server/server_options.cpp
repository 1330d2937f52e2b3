#include "front_ends/server/server_options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>

namespace class_server {

namespace {

bool IsDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "HOST:PORT", "[IPv6]:PORT".
bool ParseListen(const std::string& text, ServerOptions& options) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  std::string host = text.substr(0, colon);
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return false;
    host = host.substr(1, host.size() - 2);
  }
  char* end = nullptr;
  const long port = std::strtol(text.c_str() + colon + 1, &end, 10);
  if (*end != '\0' || port < 0 || port > 65535) return false;
  options.host = host;
  options.port = static_cast<int>(port);
  return true;
}

struct Flag {
  const char* name;
  std::string ServerOptions::*field;
};
const Flag kFlags[] = {
    {"--records", &ServerOptions::recordsDir},
    {"--teacher-passphrase-file", &ServerOptions::passphraseFile},
    {"--web", &ServerOptions::webDir},
    {"--tls-cert", &ServerOptions::tlsCert},
    {"--tls-key", &ServerOptions::tlsKey},
};

bool Check(const ServerOptions& options, std::string& error) {
  if (!IsDirectory(options.recordsDir)) {
    error = "--records " + options.recordsDir + " is not a folder";
    return false;
  }
  if (options.tlsCert.empty() != options.tlsKey.empty()) {
    error = "--tls-cert and --tls-key go together";
    return false;
  }
  if (!options.webDir.empty() && !IsDirectory(options.webDir)) {
    error = "--web " + options.webDir + " is not a folder";
    return false;
  }
  return true;
}

}  // namespace

bool ParseServerOptions(int argc, const char* const* argv, ServerOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) {
      error = arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown argument " + arg;
      return false;
    }
    const std::string value = argv[++i];
    if (arg == "--listen") {
      if (!ParseListen(value, options)) {
        error = "--listen " + value + " is not HOST:PORT";
        return false;
      }
      continue;
    }
    const Flag* flag = nullptr;
    for (const Flag& candidate : kFlags) {
      if (arg == candidate.name) flag = &candidate;
    }
    if (!flag) {
      error = "unknown argument " + arg;
      return false;
    }
    options.*(flag->field) = value;
  }
  return Check(options, error);
}

bool ReadPassphrase(const std::string& path, std::string& passphrase, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "--teacher-passphrase-file " + path + " cannot be read";
    return false;
  }
  std::getline(file, passphrase);
  if (!passphrase.empty() && passphrase.back() == '\r') passphrase.pop_back();
  if (passphrase.empty()) {
    error = "the first line of " + path + " holds no passphrase";
    return false;
  }
  return true;
}

std::string DefaultWebDir() {
  char self[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return "web";
  self[length] = '\0';
  std::string folder(self);
  folder.resize(folder.rfind('/'));
  if (IsDirectory(folder + "/web")) return folder + "/web";
  return folder + "/../share/calcuvane/web";
}

}  // namespace class_server

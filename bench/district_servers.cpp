/*
 * Makes a school's classes by running calcuvane-school in a shell, writes ready-made HTTP saves
 * for its pupils to a file, and starts several servers over that one store. A Store carries the
 * settings that differ between a folder and a database, so the other functions take either kind.
 * MakeClasses must run before WriteSaves, which needs the codes it returns in class order:
 * codes[c] goes with ClassName(c).
 */
#include "district_servers.h"

#include <stdio.h>

#include <fstream>

namespace district_bench {

namespace {

std::string ClassName(int c) {
  char name[8];
  std::snprintf(name, sizeof name, "C%02d", c);
  return name;
}

// calcuvane-school's output for the command; false when it failed.
bool SchoolTool(const Store& store, const std::string& words, std::string& out) {
  // The words go to the shell as they stand, so a caller quotes its own arguments, as MakeClasses
  // does for the school's name.
  std::string command = std::string(CALCUVANE_SCHOOL_PATH) + " --store '" + store.url + "'";
  if (!store.schoolName.empty()) command += " --school-name '" + store.schoolName + "'";
  // Error text is joined to the output so that a failed command's message reaches MakeClasses'
  // *why.
  command += " " + words + " 2>&1";
  out.clear();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return false;
  char line[256];
  while (std::fgets(line, sizeof line, pipe)) out += line;
  const int status = ::pclose(pipe);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return status == 0;
}

// One pupil's save as a balancer passes it on: the pupil's own address last.
std::string SaveOf(const Store& store, const std::string& className, const std::string& code, int pupil) {
  records::StudentRecord record = PupilNumber(pupil);
  // The record slot and the X-Calcuvane-Topics header both use this number, and they must agree.
  const int topic = pupil % 4;
  record.topicTried[0][topic] = 12;
  record.topicDate[0][topic] = {2027, 1, 5};  // a finished Practice has its date
  const std::string path =
      store.prefix + "/api/classes/" + className + "/pupils/" + record.lastName + "/" + record.firstName;
  char address[32];
  std::snprintf(address, sizeof address, "10.%d.%d.%d", (pupil >> 16) & 255, (pupil >> 8) & 255, pupil & 255);
  return "PUT " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Calcuvane-Class-Code: " + code +
         "\r\nX-Calcuvane-Topics: " + std::to_string(topic) + "\r\nX-Forwarded-For: " + address +
         "\r\nContent-Length: 160\r\n\r\n" + std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

}  // namespace

Store FolderStore(const std::filesystem::path& schoolDir) {
  return {"folder", "folder:" + schoolDir.string(), "", {"--school", schoolDir.string()}, ""};
}

Store DatabaseStore(const std::string& url, const std::string& schoolName) {
  return {"postgresql", url, schoolName, {"--store", url}, "/schools/" + schoolName};
}

bool ServerTakesStore() {
  // A pipeline's status is that of its last command, so grep decides the answer; the -- keeps it
  // from taking --store as its own option.
  const std::string command = std::string(CALCUVANE_SERVER_PATH) + " --help 2>/dev/null | grep -q -- '--store'";
  return std::system(command.c_str()) == 0;
}

std::vector<std::string> MakeClasses(const Store& store, int classes, std::string* why) {
  std::string out;
  if (!store.schoolName.empty() && !SchoolTool(store, "add-school '" + store.schoolName + "'", out)) {
    *why = "add-school: " + out;
    return {};
  }
  std::vector<std::string> codes;
  for (int c = 0; c < classes; ++c) {
    if (!SchoolTool(store, "add-class " + ClassName(c), out)) {
      *why = "add-class: " + out;
      return {};
    }
    // The code is the last line of the output. With a single line rfind gives npos, and npos + 1
    // wraps to 0, so the whole text is taken.
    codes.push_back(out.substr(out.rfind('\n') + 1));
  }
  return codes;
}

bool WriteSaves(const Store& store, const std::vector<std::string>& codes, int pupils, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  // Without codes no save is written, which also keeps the remainder below from dividing by zero.
  for (int p = 0; p < pupils && !codes.empty(); ++p) {
    const int c = p % static_cast<int>(codes.size());
    const std::string save = SaveOf(store, ClassName(c), codes[c], p);
    // The record is raw bytes and may hold newlines, so each save is preceded by its length and
    // nothing separates it from the next.
    out << save.size() << '\n' << save;
  }
  return static_cast<bool>(out);
}

Servers::Servers(const Store& store, int count) {
  for (int s = 0; s < count; ++s) {
    servers_.push_back(
        std::make_unique<BenchServer>("/tmp", std::vector<std::string>{"--trusted-proxy", "127.0.0.1"},
                                      [&store](const std::filesystem::path&) { return store.serverArgs; }));
  }
}

// No servers at all counts as not ok, as does a port of zero or less.
bool Servers::Ok() const {
  for (const auto& server : servers_)
    if (server->Port() <= 0) return false;
  return !servers_.empty();
}

std::vector<int> Servers::Ports() const {
  std::vector<int> ports;
  for (const auto& server : servers_) ports.push_back(server->Port());
  return ports;
}

}  // namespace district_bench

#include <cstdio>

#include "front_ends/server/class_history.h"
#include "front_ends/server/school_server.h"
#include "school/names.h"

namespace class_server {

SchoolClass::SchoolClass(const std::string& path, records::FolderOptions options, int newPerHour,
                         std::size_t mostPupils, std::unique_ptr<HistoryStore> classHistory)
    : folder(path, std::move(options)),
      saves(folder),
      newPupils(newPerHour, mostPupils),
      history(std::move(classHistory)) {}

SchoolClass& OpenClass(SchoolServer& server, const school::ClassEntry& entry) {
  const std::lock_guard<std::mutex> hold(server.opening);
  std::unique_ptr<SchoolClass>& place = server.classes[school::LowerAscii(entry.name)];
  if (!place) {
    records::FolderOptions options;
    // A damaged class file kept aside is news for the school: it goes to the log.
    options.report = [](const std::string& line) { std::fprintf(stderr, "calcuvane-server: %s\n", line.c_str()); };
    const std::string path = server.folder + "/" + entry.name;
    std::unique_ptr<HistoryStore> history = server.histories ? server.histories(entry.name, path, options.lockWaitMs)
                                                             : std::make_unique<ClassHistory>(path, options.lockWaitMs);
    place = std::make_unique<SchoolClass>(path, std::move(options), server.limits.newPupilsPerHour,
                                          server.limits.mostPupils, std::move(history));
  }
  return *place;
}

void EachClassHistory(SchoolServer& server, const std::function<void(const HistoryStore&)>& each) {
  std::vector<school::ClassEntry> classes;
  // A directory that cannot be read now is pruned the next night.
  if (!server.directory->Classes(classes).ok()) return;
  for (const school::ClassEntry& entry : classes) each(*OpenClass(server, entry).history);
}

}  // namespace class_server

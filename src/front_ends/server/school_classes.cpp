#include <cstdio>

#include "front_ends/server/school_server.h"
#include "school/names.h"

namespace class_server {

SchoolClass::SchoolClass(const std::string& path, records::FolderOptions options, int newPerHour,
                         std::size_t mostPupils)
    : folder(path, std::move(options)), saves(folder), newPupils(newPerHour, mostPupils) {}

SchoolClass& OpenClass(SchoolServer& server, const school::ClassEntry& entry) {
  const std::lock_guard<std::mutex> hold(server.opening);
  std::unique_ptr<SchoolClass>& place = server.classes[school::LowerAscii(entry.name)];
  if (!place) {
    records::FolderOptions options;
    // A damaged class file kept aside is news for the school: it goes to the log.
    options.report = [](const std::string& line) { std::fprintf(stderr, "calcuvane-server: %s\n", line.c_str()); };
    place = std::make_unique<SchoolClass>(server.folder + "/" + entry.name, std::move(options),
                                          server.limits.newPupilsPerHour, server.limits.mostPupils);
  }
  return *place;
}

}  // namespace class_server

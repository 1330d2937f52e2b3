// import-roster CLASS FILE: a class list as a spreadsheet or a school's
// system saves it becomes the class's list, whole or not at all.
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "front_ends/classroom/class_folder.h"
#include "front_ends/school_tool/tool.h"
#include "school/class_list.h"
#include "school/one_roster.h"
#include "school/zip_archive.h"

namespace school_tool {

namespace {

// 64u << 20 is 64 × 1,048,576 = 67,108,864 bytes. ReadList compares a single file's size with it
// before loading the file; a file of exactly that size still passes.
constexpr std::size_t kMaxListBytes = 64u << 20;
// The names serve both as file names in a folder and as member names in a zip. FromOneRoster asks
// for the same three by literal, so a change here must be made there too.
const std::vector<std::string> kOneRosterFiles = {"users.csv", "classes.csv", "enrollments.csv"};

bool ReadBytes(const std::string& path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  bytes = text.str();
  // An empty file counts as read: inserting no characters marks only the string stream as failed,
  // so the caller gets "" and true.
  return !file.bad();
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local = {};
  localtime_r(&now, &local);
  // A date such as 2031-04-09 takes 10 characters and the closing null, so 16 bytes hold it.
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

school::RosterReading FromOneRoster(const Tool& tool, const std::map<std::string, std::string>& files,
                                    const std::string& className) {
  // at() throws on a missing name, and the map is const, so the count comes first; a missing file
  // would read as empty text.
  const auto get = [&](const char* name) { return files.count(name) ? files.at(name) : std::string(); };
  school::OneRosterChoice choice{className, tool.call.Has("--class-id") ? tool.call.values.at("--class-id") : "",
                                 Today()};
  return school::ReadOneRoster({get("users.csv"), get("classes.csv"), get("enrollments.csv")}, choice);
}

school::RosterReading FromFolder(const Tool& tool, const std::string& path, const std::string& className) {
  std::map<std::string, std::string> files;
  for (const std::string& name : kOneRosterFiles) {
    if (!ReadBytes(path + "/" + name, files[name])) return {{}, {}, "cannot read " + path + "/" + name};
  }
  return FromOneRoster(tool, files, className);
}

// Sorts the path by what it is: a directory goes to FromFolder, bytes that look like a zip go
// through ReadZipMembers, and anything else is read as CSV. A failure comes back as a reading
// whose problem is not empty, which TypeList turns into a status.
school::RosterReading ReadList(const Tool& tool, const std::string& path, const std::string& className) {
  struct stat status = {};
  if (::stat(path.c_str(), &status) != 0) return {{}, {}, "cannot read " + path};
  if (S_ISDIR(status.st_mode)) return FromFolder(tool, path, className);
  if (static_cast<std::size_t>(status.st_size) > kMaxListBytes) return {{}, {}, path + " is over 64 MiB"};
  std::string bytes;
  if (!ReadBytes(path, bytes)) return {{}, {}, "cannot read " + path};
  // The content decides, not the file's extension, so a zip under another name is still opened as
  // one.
  if (!school::LooksLikeZip(bytes)) {
    school::NameColumns columns;
    const bool given = tool.call.Has("--columns");
    if (given) {
      const std::string& both = tool.call.values.at("--columns");
      const std::size_t comma = both.find(',');
      if (comma == std::string::npos) return {{}, {}, "--columns takes LAST,FIRST"};
      // "Nom,Prenom" has its comma at 3, giving "Nom" and "Prenom". Only the first comma splits; a
      // later one stays in the second name.
      columns = {both.substr(0, comma), both.substr(comma + 1)};
    }
    return school::ReadRosterCsv(bytes, given ? &columns : nullptr);
  }
  const school::ZipReading zip = school::ReadZipMembers(bytes, kOneRosterFiles);
  if (!zip.problem.empty()) return {{}, {}, zip.problem};
  for (const std::string& name : kOneRosterFiles) {
    if (zip.members.count(name) == 0) return {{}, {}, "the zip holds no " + name};
  }
  return FromOneRoster(tool, zip.members, className);
}

// The typed list, or a status when it is not to be imported.
bool TypeList(Tool& tool, const school::ClassEntry& entry, school::TypedRoster& typed, int& status) {
  const school::RosterReading reading = ReadList(tool, tool.call.words[1], entry.name);
  if (!reading.problem.empty()) {
    status = Fail(kBadInput, reading.problem);
    return false;
  }
  for (const std::string& note : reading.notes) std::printf("%s\n", note.c_str());
  const school::Answer answer = school::TypeClassList(*tool.directory, entry.name, reading, typed);
  if (!answer.ok()) {
    status = Refuse(answer);
    return false;
  }
  for (const school::NameChange& change : typed.changes) {
    std::printf("%s is typed %s\n", change.written.c_str(), change.typed.c_str());
  }
  for (const school::RefusedLine& refused : typed.refused) {
    std::fprintf(stderr, "%s: %s\n", kProgram, school::RefusalText(refused).c_str());
  }
  // One refused line stops the whole import unless --skip-bad was given. The refusals are printed
  // first, so the user sees each reason either way.
  if (!typed.refused.empty() && !tool.call.Has("--skip-bad")) {
    status = Fail(kBadInput, "nothing imported: " + std::to_string(typed.refused.size()) +
                                 " lines refused (--skip-bad imports the others)");
    return false;
  }
  // Without this stop, a list with no pupil left in it would go on to ReplaceRoster and take every
  // pupil off the class.
  if (typed.pupils.empty()) {
    status = Fail(kBadInput, "nothing imported: the list names no pupil");
    return false;
  }
  return true;
}

}  // namespace

int ImportRoster(Tool& tool) {
  school::ClassEntry entry;
  int status = kDone;
  if (!KnownClass(tool, tool.call.words[0], entry, status)) return status;
  school::TypedRoster typed;
  if (!TypeList(tool, entry, typed, status)) return status;
  // The file is read and typed before this, so a bad list is refused without waiting for the lock.
  // The object lives to the end of the function, which keeps the reading of the old list and its
  // replacement under one lock.
  const classroom::ClassFolder records(ClassFolder(tool, entry.name), true);
  if (!records.locked()) return Fail(kCannot, "the lock of class " + entry.name + " was not had within 10 s");
  // Stays without a value when the class has no list yet; the comparison then runs against an
  // empty one. The old list serves only the counts printed at the end.
  std::optional<std::vector<school::RosterPupil>> before;
  school::Answer answer = tool.directory->Roster(entry.name, before);
  if (answer.ok()) answer = tool.directory->ReplaceRoster(entry.name, typed.pupils);
  if (!answer.ok()) return Refuse(answer);
  const school::RosterChange change =
      school::CompareRosters(before.value_or(std::vector<school::RosterPupil>{}), typed.pupils);
  if (!typed.refused.empty()) std::printf("skipped %zu lines\n", typed.refused.size());
  std::printf("added %d, kept %d, taken off %d\n", change.added, change.kept, change.takenOff);
  return kDone;
}

}  // namespace school_tool

// The classes of the school: each its folder DIR/CLASS, where the class's
// tutors share "studat.dat", and its entry with its code in the directory.
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "front_ends/classroom/class_folder.h"
#include "front_ends/school_tool/tool.h"
#include "school/names.h"
#include "school/secrets.h"

namespace school_tool {

namespace {

// The school folder's entry named like `name` in another letter case, as a
// school's file share would take it for the same folder; "" when none.
std::string OtherSpelling(const std::string& schoolDir, const std::string& name) {
  // The pointer closes the folder on every way out, and the name found is copied into the returned
  // string before that happens.
  std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(schoolDir.c_str()), ::closedir);
  if (!folder) return "";
  while (const dirent* entry = ::readdir(folder.get())) {
    // The exact spelling is passed over, since MakeClassFolder accepts a folder of that very name.
    // With "7b" on the disk, adding "7B" is a clash but adding "7b" is not.
    if (entry->d_name != name && school::SameName(entry->d_name, name)) return entry->d_name;
  }
  return "";
}

// A folder that is there already counts as made, so adding a class can be tried again after the
// directory refused its entry. lstat does not follow links, so a symbolic link to a folder is
// turned down as "not a folder".
bool MakeClassFolder(const std::string& path, std::string& reason) {
  struct stat status = {};
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  if (errno == EEXIST && ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return true;
  reason = "cannot make the class folder " + path + ": " + (errno == EEXIST ? "not a folder" : std::strerror(errno));
  return false;
}

}  // namespace

// The name is checked first because it becomes part of a path. The folder is made before the
// entry, so a class in the directory never lacks one through a failed mkdir; if the entry is
// refused, the empty folder stays behind and does no harm to a second try. The code is printed
// only once the directory has taken it.
int AddClass(Tool& tool) {
  const std::string& name = tool.call.words[0];
  if (!school::IsClassName(name)) {
    return Fail(kBadInput, "'" + name + "' is no class name (1 to 20 letters, digits or '-', from a letter or digit)");
  }
  school::ClassEntry there;
  if (tool.directory->FindClass(name, there).ok())
    return Fail(kBadInput, "the school has a class " + there.name + " already");
  const std::string other = OtherSpelling(tool.call.schoolDir, name);
  if (!other.empty()) return Fail(kBadInput, "the school folder has " + other + " already: add the class as " + other);
  std::string reason;
  if (!MakeClassFolder(ClassFolder(tool, name), reason)) return Fail(kCannot, reason);
  const school::ClassEntry entry{name, school::NewClassCode()};
  const school::Answer answer = tool.directory->AddClass(entry);
  if (!answer.ok()) return Refuse(answer);
  std::printf("%s\n", entry.code.c_str());
  return kDone;
}

// The lock is held by `records` until the function returns, so the pupils counted are the ones
// removed. The directory entry goes before the files: when the directory refuses, no record has
// been touched, and when removing the files fails, the class is already out of the directory.
int RemoveClass(Tool& tool) {
  school::ClassEntry entry;
  int status = kDone;
  if (!KnownClass(tool, tool.call.words[0], entry, status)) return status;
  classroom::ClassFolder records(ClassFolder(tool, entry.name), true);
  if (!records.locked()) return Fail(kCannot, "the lock of class " + entry.name + " was not had within 10 s");
  std::vector<classroom::PupilRow> rows;
  if (!records.Read(rows)) return Fail(kCannot, "cannot read the class file of " + entry.name);
  // With 24 records and no flag the command stops here with nothing changed; a class without
  // pupils needs no flag.
  if (!rows.empty() && !tool.call.Has("--delete-pupils")) {
    return Fail(kBadInput, "class " + entry.name + " holds " + std::to_string(rows.size()) +
                               " pupils' records; --delete-pupils removes them with the class");
  }
  const school::Answer answer = tool.directory->RemoveClass(entry.name);
  if (!answer.ok()) return Refuse(answer);
  bool folderLeft = false;
  std::string reason;
  if (!records.RemoveFiles(folderLeft, reason)) return Fail(kCannot, reason);
  std::printf("removed class %s and %zu pupils' records\n", entry.name.c_str(), rows.size());
  if (folderLeft) std::printf("the folder %s holds other files and stays\n", ClassFolder(tool, entry.name).c_str());
  return kDone;
}

int ShowCode(Tool& tool) {
  school::ClassEntry entry;
  int status = kDone;
  if (!KnownClass(tool, tool.call.words[0], entry, status)) return status;
  std::printf("%s\n", entry.code.c_str());
  return kDone;
}

// Takes the same class lock as RemoveClass, so a new code is not set halfway through a removal.
// The code is printed after the directory has accepted it; on a refusal the caller sees only the
// error.
int NewCode(Tool& tool) {
  school::ClassEntry entry;
  int status = kDone;
  if (!KnownClass(tool, tool.call.words[0], entry, status)) return status;
  const classroom::ClassFolder records(ClassFolder(tool, entry.name), true);
  if (!records.locked()) return Fail(kCannot, "the lock of class " + entry.name + " was not had within 10 s");
  const std::string code = school::NewClassCode();
  const school::Answer answer = tool.directory->SetClassCode(entry.name, code);
  if (!answer.ok()) return Refuse(answer);
  std::printf("%s\n", code.c_str());
  return kDone;
}

}  // namespace school_tool

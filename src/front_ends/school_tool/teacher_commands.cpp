// The school's teachers: their passphrases kept only as Argon2id hashes,
// and the classes each may reach.
#include <sodium.h>

#include <cstdio>

#include "front_ends/school_tool/tool.h"
#include "school/names.h"
#include "school/secrets.h"

namespace school_tool {

namespace {

// Writes status only when it refuses, so a caller's kDone survives a good name. The
// administrator's name is tested first to get its own message.
bool CheckTeacher(const std::string& name, int& status) {
  if (school::SameName(name, school::kAdminName)) {
    status = Fail(kBadInput, "admin is the server's own administrator, not a teacher's name");
    return false;
  }
  if (!school::IsTeacherName(name)) {
    status = Fail(kBadInput, "'" + name + "' is no teacher's name (1 to 32 of a-z 0-9 . _ -)");
    return false;
  }
  return true;
}

// The hash of the passphrase in --passphrase-file, or "" with the status.
std::string HashFromFile(const Tool& tool, int& status) {
  // The option is optional in the command table, and at() below would throw without it, so its
  // absence is refused here.
  if (!tool.call.Has("--passphrase-file")) {
    status = Fail(kBadInput, tool.call.command + " needs --passphrase-file FILE");
    return "";
  }
  std::string passphrase;
  std::string reason;
  if (!school::ReadPassphraseFile(tool.call.values.at("--passphrase-file"), passphrase, reason)) {
    status = Fail(kBadInput, reason);
    return "";
  }
  std::string hash = school::HashPassphrase(passphrase);
  // sodium_memzero is used because a plain memset on a string about to be destroyed may be
  // optimised away. It must come after the hash is made, and it clears the plain text whether or
  // not the hashing succeeded.
  sodium_memzero(passphrase.data(), passphrase.size());
  // An empty hash is the callers' sign of failure, so status has to be set on each path that
  // returns one.
  if (hash.empty()) status = Fail(kCannot, "the passphrase could not be hashed (out of memory)");
  return hash;
}

int Report(const school::Answer& answer, const std::string& done) {
  if (!answer.ok()) return Refuse(answer);
  std::printf("%s\n", done.c_str());
  return kDone;
}

}  // namespace

// The name is lowered before it is checked and stored, so Ann and ann are one teacher. The other
// commands here lower it the same way and so find the same entry.
int AddTeacher(Tool& tool) {
  const std::string name = school::LowerAscii(tool.call.words[0]);
  int status = kDone;
  if (!CheckTeacher(name, status)) return status;
  const std::string hash = HashFromFile(tool, status);
  if (hash.empty()) return status;
  return Report(tool.directory->AddTeacher({name, hash}), "added teacher " + name);
}

int SetPassphrase(Tool& tool) {
  const std::string name = school::LowerAscii(tool.call.words[0]);
  int status = kDone;
  if (!CheckTeacher(name, status)) return status;
  const std::string hash = HashFromFile(tool, status);
  // Stopping here keeps an empty hash from replacing the teacher's present one.
  if (hash.empty()) return status;
  return Report(tool.directory->SetPassphraseHash(name, hash), "changed the passphrase of " + name);
}

int RemoveTeacher(Tool& tool) {
  const std::string name = school::LowerAscii(tool.call.words[0]);
  int status = kDone;
  if (!CheckTeacher(name, status)) return status;
  return Report(tool.directory->RemoveTeacher(name), "removed teacher " + name);
}

int AssignClass(Tool& tool) {
  const std::string name = school::LowerAscii(tool.call.words[0]);
  school::ClassEntry entry;
  int status = kDone;
  // The teacher's name is checked first; if it fails, KnownClass is not called and status keeps
  // the first reason. entry.name then gives the class's own spelling to the directory.
  if (!CheckTeacher(name, status) || !KnownClass(tool, tool.call.words[1], entry, status)) return status;
  return Report(tool.directory->Assign(name, entry.name), name + " has class " + entry.name);
}

int UnassignClass(Tool& tool) {
  const std::string name = school::LowerAscii(tool.call.words[0]);
  school::ClassEntry entry;
  int status = kDone;
  if (!CheckTeacher(name, status) || !KnownClass(tool, tool.call.words[1], entry, status)) return status;
  return Report(tool.directory->Unassign(name, entry.name), name + " no longer has class " + entry.name);
}

}  // namespace school_tool

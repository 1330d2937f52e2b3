/*
 * Decides whether a pupil's request may go on: the class must exist, its code must be accepted,
 * and the pupil must be on the list, with a PIN where one is set. The checks return false once the
 * request is refused, so a caller stops there. The class entry that FindSchoolClass fills is what
 * the code and list checks work from. The rest makes the digest that stands for a pupil and logs
 * teachers' changes.
 */
#include "front_ends/server/school_access.h"

#include <cstdio>
#include <ctime>

#include "front_ends/server/class_answers.h"
#include "front_ends/server/class_code.h"
#include "school/class_list.h"
#include "school/names.h"
#include "school/secrets.h"

namespace class_server {

namespace {

// The error goes into the JSON unescaped, so it must hold no quote or backslash.
void JsonError(HttpResponse& response, int status, const char* error) {
  Private(response);
  response.status = status;
  response.set_content(std::string("{\"error\":\"") + error + "\"}", "application/json");
}

// A pupil's PIN: five wrong ones for the pupil, from anywhere, and the
// pupil waits (429); a right one does not count.
bool PinAccepted(SchoolServer& server, const school::ClassEntry& entry, const school::RosterPupil& pupil,
                 const HttpRequest& request, HttpResponse& response) {
  if (!request.has_header(kPinHeader)) {
    JsonError(response, 401, "pin");
    return false;
  }
  std::string key;
  if (!server.directory->SchoolKey(key).ok()) {
    Answer(response, 500, "the school's directory cannot be read");
    return false;
  }
  // Uses the list's spelling of the names, not the request's, so that other spellings of one pupil
  // share the same tries.
  const std::string who = school::LowerAscii(entry.name) + "/" + pupil.last + "/" + pupil.first;
  long waitMs = 0;
  // The try is taken before the PIN is compared and given back if it was right, so guesses sent at
  // the same moment cannot all slip in ahead of the count.
  if (!server.pins->Take(who, std::chrono::steady_clock::now(), &waitMs)) {
    response.set_header("Retry-After", std::to_string((waitMs + 999) / 1000));
    JsonError(response, 429, "pin-wait");
    return false;
  }
  if (school::PinMatches(key, entry.name, pupil, request.get_header_value(kPinHeader))) {
    server.pins->GiveBack(who);
    return true;
  }
  JsonError(response, 401, "pin");
  return false;
}

}  // namespace

bool FindSchoolClass(SchoolServer& server, const std::string& name, school::ClassEntry& entry, HttpResponse& response) {
  if (!school::IsClassName(name)) {
    Answer(response, 404, "no class of that name in this school");
    return false;
  }
  const school::Answer found = server.directory->FindClass(name, entry);
  if (found.ok()) return true;
  if (found.outcome == school::Outcome::NotThere) {
    Answer(response, 404, "no class of that name in this school");
  } else if (server.store->AwayForAWhile()) {
    // A store that is away for a while gives a 503 that invites another try; other failures give a
    // 500.
    response.set_header("Retry-After", "5");
    Answer(response, 503, "the school's records cannot be reached now: send it again");
  } else {
    Answer(response, 500, "the school's directory cannot be read");
  }
  return false;
}

bool PupilHasCode(SchoolServer& server, const school::ClassEntry& entry, const HttpRequest& request,
                  HttpResponse& response) {
  const bool hasCode = request.has_header(kClassCodeHeader);
  const std::string given = request.get_header_value(kClassCodeHeader);
  const std::string normal = school::NormalCode(given);
  // A code that has no normal form is compared as it was sent; a request without the header passes
  // a null pointer instead, which keeps "none" apart from "wrong".
  const std::string compared = normal.empty() ? given : normal;
  int wait = 0;
  const ClassCode::Verdict verdict =
      server.codes.CheckCode(entry.code, request.remote_addr, hasCode ? &compared : nullptr, &wait);
  return !RefusedForCode(verdict, wait, response);
}

bool PupilOnList(SchoolServer& server, const school::ClassEntry& entry, const std::string& last,
                 const std::string& first, const HttpRequest& request, HttpResponse& response, bool* listed) {
  std::optional<std::vector<school::RosterPupil>> roster;
  if (!server.directory->Roster(entry.name, roster).ok()) {
    Answer(response, 500, "the school's directory cannot be read");
    return false;
  }
  *listed = roster.has_value();
  // A class without a list lets every name through, with *listed false. A list that exists but is
  // empty refuses everyone.
  if (!roster) return true;
  for (const school::RosterPupil& pupil : *roster) {
    if (!school::SameName(pupil.last, last) || !school::SameName(pupil.first, first)) continue;
    // The first entry that matches decides; a pupil with no PIN hash needs no PIN.
    return pupil.pinHash.empty() || PinAccepted(server, entry, pupil, request, response);
  }
  Private(response);
  Answer(response, 403, "not on this class's list");
  return false;
}

std::string PupilDigest(SchoolServer& server, const std::string& className, const std::string& last,
                        const std::string& first) {
  std::string key;
  // Without the key no digest can be made, so dashes stand in its place.
  if (!server.directory->SchoolKey(key).ok()) return "------------";
  return school::ShortDigest(
      key, school::LowerAscii(className) + "/" + school::LowerAscii(last) + "/" + school::LowerAscii(first));
}

void LogChange(SchoolServer& server, const std::string& teacher, const std::string& what) {
  LogChange(teacher, what);
  if (server.audit) server.audit(teacher, what);
}

void LogChange(const std::string& teacher, const std::string& what) {
  char when[32];
  const std::time_t now = std::time(nullptr);
  std::tm local;
  // localtime_r fills the caller's own struct, so threads logging at the same time do not share
  // one.
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", ::localtime_r(&now, &local));
  std::fprintf(stderr, "%s teacher %s: %s\n", when, teacher.c_str(), what.c_str());
}

}  // namespace class_server

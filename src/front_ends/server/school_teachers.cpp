// The teachers' side of a school's access: who is signed in, and which
// classes are theirs.
#include "front_ends/server/class_answers.h"
#include "front_ends/server/school_access.h"
#include "school/names.h"

namespace class_server {

namespace {

// Serves the Challenge and the Denied verdict alike. The 401 together with the WWW-Authenticate
// header is what makes a browser ask for a name and passphrase.
void Challenge(HttpResponse& response) {
  response.set_header("WWW-Authenticate", "Basic realm=\"Calcuvane school\", charset=\"UTF-8\"");
  Answer(response, 401, "Sign in with your own name and passphrase.");
}

}  // namespace

// When this returns false the response already holds the answer (401, 429, 503 or 500), so the
// caller has nothing to add.
bool TeacherSignedIn(SchoolServer& server, const HttpRequest& request, HttpResponse& response, std::string& teacher) {
  Private(response);
  const bool hasCredentials = request.has_header("Authorization");
  const std::string credentials = request.get_header_value("Authorization");
  const std::string cookie = CookieValue(request.get_header_value("Cookie"), kSchoolSignedInCookie);
  int wait = 0;
  // A null pointer tells Check that no Authorization header came, which an empty string could not
  // tell apart from an empty header.
  const TeacherLogins::Verdict verdict = server.teachers.Check(
      *server.directory, request.remote_addr, hasCredentials ? &credentials : nullptr, cookie, &teacher, &wait);
  const std::string waitText = std::to_string(wait);
  switch (verdict) {
    case TeacherLogins::Verdict::Allowed: break;
    case TeacherLogins::Verdict::Challenge: Challenge(response); return false;
    case TeacherLogins::Verdict::Denied:
      response.set_header("Retry-After", waitText);
      Challenge(response);
      return false;
    case TeacherLogins::Verdict::Wait:
      response.set_header("Retry-After", waitText);
      Answer(response, 429, "Too many wrong passphrases: try again in " + waitText + " s.");
      return false;
    case TeacherLogins::Verdict::Busy:
      response.set_header("Retry-After", "1");
      Answer(response, 503, "The server is busy checking passphrases: try again in a moment.");
      return false;
    case TeacherLogins::Verdict::Unavailable:
      Answer(response, 500, "the school's directory cannot be read");
      return false;
  }
  // Set just when the request brought no such cookie. Max-Age is 90 days (90 * 86400 = 7776000 s).
  // Secure is added for HTTPS requests alone, since browsers do not send a Secure cookie back over
  // plain HTTP.
  if (cookie.empty())
    response.set_header(
        "Set-Cookie", std::string(kSchoolSignedInCookie) + "=" + server.teachers.SignedInCookie(teacher) +
                          "; Path=/; Max-Age=7776000; HttpOnly; SameSite=Strict" + (request.secure ? "; Secure" : ""));
  return true;
}

// False means that the directory could not be read, and `classes` is then untouched. A teacher
// without assignments gets true and an empty list.
bool ClassesOf(SchoolServer& server, const std::string& teacher, std::vector<school::ClassEntry>& classes) {
  std::vector<school::ClassEntry> all;
  if (!server.directory->Classes(all).ok()) return false;
  if (school::SameName(teacher, school::kAdminName)) {
    classes = std::move(all);
    return true;
  }
  std::vector<school::Assignment> assignments;
  if (!server.directory->Assignments(assignments).ok()) return false;
  classes.clear();
  for (const school::ClassEntry& entry : all) {
    for (const school::Assignment& assigned : assignments) {
      if (school::SameName(assigned.teacher, teacher) && school::SameName(assigned.className, entry.name)) {
        classes.push_back(entry);
        // One match is enough: going on would list the class twice if its assignment were there
        // twice.
        break;
      }
    }
  }
  return true;
}

// The admin needs no case here, as ClassesOf gives that name every class. On false the response is
// filled in: 500 for an unreadable directory, 403 for another's class.
bool TeacherOfClass(SchoolServer& server, const std::string& teacher, const school::ClassEntry& entry,
                    HttpResponse& response) {
  std::vector<school::ClassEntry> classes;
  if (!ClassesOf(server, teacher, classes)) {
    Answer(response, 500, "the school's directory cannot be read");
    return false;
  }
  for (const school::ClassEntry& mine : classes) {
    if (school::SameName(mine.name, entry.name)) return true;
  }
  Answer(response, 403, "This class is not one of yours.");
  return false;
}

}  // namespace class_server

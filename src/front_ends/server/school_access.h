// Who may reach a school's class, for the school's routes: the class found
// in the directory (404 before anything else when it is not there), the
// pupils let in by the class's code, list and PIN, the teachers by their
// passphrase and their classes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "front_ends/server/http_message.h"
#include "front_ends/server/http_routes.h"
#include "front_ends/server/school_server.h"
#include "school/directory.h"

namespace class_server {

// The class named in the path, or false with the answer given (404, or
// 500 when the directory cannot be read).
bool FindSchoolClass(SchoolServer& server, const std::string& name, school::ClassEntry& entry, HttpResponse& response);

// The class's code in X-Calcuvane-Class-Code, or false with the answer given.
bool PupilHasCode(SchoolServer& server, const school::ClassEntry& entry, const HttpRequest& request,
                  HttpResponse& response);

// The pupil of the path on the class's list (when it has one) with the
// right PIN (when the list gives one), or false with the answer given.
// *listed: the class has a list.
bool PupilOnList(SchoolServer& server, const school::ClassEntry& entry, const std::string& last,
                 const std::string& first, const HttpRequest& request, HttpResponse& response, bool* listed);

// The teacher signed in (and, for a class, one of the teacher's), or false
// with the answer given.
bool TeacherSignedIn(SchoolServer& server, const HttpRequest& request, HttpResponse& response, std::string& teacher);
bool TeacherOfClass(SchoolServer& server, const std::string& teacher, const school::ClassEntry& entry,
                    HttpResponse& response);
// The classes a teacher reaches, in the directory's order (all for admin).
bool ClassesOf(SchoolServer& server, const std::string& teacher, std::vector<school::ClassEntry>& classes);

// The request as the class's own routes read it: the class's name taken
// out of the matches, the pupil's names first.
HttpRequest WithoutClass(const HttpRequest& request);

// A pupil's names as the log shows them: a short keyed digest.
std::string PupilDigest(SchoolServer& server, const std::string& className, const std::string& last,
                        const std::string& first);

// The routes of each side, in the order AddSchoolRoutes gives them.
void AddSchoolPupilRoutes(HttpRoutes& http, SchoolServer& server);
void AddSchoolTeacherRoutes(HttpRoutes& http, SchoolServer& server);
void AddSchoolPupilRecordRoutes(HttpRoutes& http, SchoolServer& server);

// One line of the log for a change a teacher made: when, who, what; and
// the school's audit (a district's table) told.
void LogChange(const std::string& teacher, const std::string& what);
void LogChange(SchoolServer& server, const std::string& teacher, const std::string& what);

}  // namespace class_server

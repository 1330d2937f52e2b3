// A class list put into a school, whoever hands it in (calcuvane-school,
// the server's teacher page): the names typed with the PINs hashed under
// the school's key, then the list stored in place of the class's old one.
#pragma once

#include <string>

#include "school/directory.h"
#include "school/roster.h"

namespace school {

// `reading` typed for the class; the directory's answer when the school's
// key cannot be had.
Answer TypeClassList(SchoolDirectory& directory, const std::string& className, const RosterReading& reading,
                     TypedRoster& typed);

// The pupils stored as the class's list; `change` counts against the old.
Answer StoreClassList(SchoolDirectory& directory, const std::string& className, const std::vector<RosterPupil>& pupils,
                      RosterChange& change);

// Whether `pin` is the pupil's PIN, by its keyed hash (in constant time).
bool PinMatches(const std::string& key, const std::string& className, const RosterPupil& pupil, const std::string& pin);

}  // namespace school

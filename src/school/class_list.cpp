/*
 * Turns a read class list into pupils with hashed PINs, stores it, and checks a PIN typed later.
 * PinMatches recomputes the hash TypeClassList made, from the same key, class name and pupil's
 * names.
 */
#include "school/class_list.h"

#include <sodium.h>

#include "school/secrets.h"

namespace school {

Answer TypeClassList(SchoolDirectory& directory, const std::string& className, const RosterReading& reading,
                     TypedRoster& typed) {
  std::string key;
  const Answer answer = directory.SchoolKey(key);
  if (!answer.ok()) return answer;
  typed = TypeRoster(reading.listed, [&](const RosterPupil& pupil, const std::string& pin) {
    return PinHash(key, className, pupil.last, pupil.first, pin);
  });
  return {};
}

Answer StoreClassList(SchoolDirectory& directory, const std::string& className, const std::vector<RosterPupil>& pupils,
                      RosterChange& change) {
  std::optional<std::vector<RosterPupil>> before;
  Answer answer = directory.Roster(className, before);
  // The old list is read first, since the replacement leaves nothing to compare with.
  if (answer.ok()) answer = directory.ReplaceRoster(className, pupils);
  if (answer.ok()) change = CompareRosters(before.value_or(std::vector<RosterPupil>{}), pupils);
  return answer;
}

bool PinMatches(const std::string& key, const std::string& className, const RosterPupil& pupil,
                const std::string& pin) {
  // A pupil without a PIN matches nothing, not even an empty PIN.
  if (pupil.pinHash.empty()) return false;
  const std::string hash = PinHash(key, className, pupil.last, pupil.first, pin);
  // sodium_memcmp reads the same count from both, so the sizes must agree first.
  return hash.size() == pupil.pinHash.size() && sodium_memcmp(hash.data(), pupil.pinHash.data(), hash.size()) == 0;
}

}  // namespace school

// A class list as a school's system writes it, turned into the pupils the
// tutor knows: each name folded to what the pupil types, lines that cannot
// be typed or would type another pupil's names refused with their line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "school/directory.h"

namespace school {

// One pupil as the list wrote them, and where.
struct ListedPupil {
  std::string file;  // "" for a single CSV, else "users.csv" and the like
  int line = 0;
  std::string last;
  std::string first;
  std::string typedLast;  // the school's own choice of what to type, or ""
  std::string typedFirst;
  std::string pin;
};

struct RosterReading {
  std::vector<ListedPupil> listed;
  std::vector<std::string> notes;  // lines for the person importing
  std::string problem;             // the whole list is unusable: why
};

struct RefusedLine {
  std::string file;
  int line = 0;
  std::string reason;
};

struct NameChange {
  std::string written;
  std::string typed;
};

struct TypedRoster {
  std::vector<RosterPupil> pupils;
  std::vector<RefusedLine> refused;
  std::vector<NameChange> changes;
};

// The header names for the two name columns that --columns gives.
struct NameColumns {
  std::string last;
  std::string first;
};

// A CSV list with a header row. `columns` null: the usual header names.
RosterReading ReadRosterCsv(const std::string& bytes, const NameColumns* columns);

using PinHasher = std::function<std::string(const RosterPupil& pupil, const std::string& pin)>;
TypedRoster TypeRoster(const std::vector<ListedPupil>& listed, const PinHasher& hashPin);

// "users.csv line 4: ..." or "line 4: ...".
std::string RefusalText(const RefusedLine& refused);

// How an import changes a list: pupils added, kept and taken off.
struct RosterChange {
  int added = 0;
  int kept = 0;
  int takenOff = 0;
};
RosterChange CompareRosters(const std::vector<RosterPupil>& before, const std::vector<RosterPupil>& after);

}  // namespace school

/*
 * Reads a class list from CSV and turns listed pupils into roster entries. ReadRosterCsv only
 * finds the columns and trims the fields; judging names and PINs is left to TypeRoster, which
 * takes its pupils as plain data and so works for lists from other readers too. A pupil is known
 * by the typed last and first names together: the check for duplicates and CompareRosters build
 * the same key from them.
 */
#include "school/roster.h"

#include <cctype>
#include <map>
#include <set>

#include "school/csv_table.h"
#include "school/names.h"
#include "school/text_decode.h"

namespace school {

namespace {

constexpr const char* kLastHeaders[] = {"last_name", "surname", "family name"};
constexpr const char* kFirstHeaders[] = {"first_name", "forename", "given name"};

// The order of the keys decides, not that of the columns: a header with both "surname" and
// "last_name" gives the column of "last_name". Returns -1 when none is there.
template <std::size_t N>
int FindAnyColumn(const CsvRow& header, const char* const (&keys)[N]) {
  for (const char* key : keys) {
    const int column = FindColumn(header, key);
    if (column >= 0) return column;
  }
  return -1;
}

std::string Trimmed(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

struct Columns {
  int last = -1;
  int first = -1;
  int typedLast = -1;
  int typedFirst = -1;
  int pin = -1;
};

// Header names given by the caller replace the usual ones, which are then not tried. The typed
// names and the PIN are optional: ReadRosterCsv insists only on last and first.
Columns FindColumns(const CsvRow& header, const NameColumns* names) {
  Columns columns;
  columns.last = names ? FindColumn(header, names->last) : FindAnyColumn(header, kLastHeaders);
  columns.first = names ? FindColumn(header, names->first) : FindAnyColumn(header, kFirstHeaders);
  columns.typedLast = FindColumn(header, "typed_last");
  columns.typedFirst = FindColumn(header, "typed_first");
  columns.pin = FindColumn(header, "pin");
  return columns;
}

const char* FaultText(NameFault fault) {
  switch (fault) {
    case NameFault::Empty: return "is empty";
    case NameFault::Digit: return "holds a digit";
    case NameFault::NoLetters: return "has no letter the tutor can type";
    case NameFault::None: break;
  }
  return "";
}

// The PIN stays text so that leading zeros count: "0042" passes and "42" does not.
bool IsPin(const std::string& pin) {
  if (pin.size() != 4) return false;
  for (char c : pin) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The typed form of one name, or the reason it has none.
std::string TypeOne(const std::string& written, const std::string& chosen, const char* which, std::string& reason,
                    std::vector<NameChange>& changes) {
  // The school's own choice replaces the written name, but is folded and checked like it.
  const std::string& source = chosen.empty() ? written : chosen;
  const TypedName typed = FoldPupilName(source);
  if (typed.fault != NameFault::None) {
    reason = std::string(which) + (chosen.empty() ? " name " : " name to type ") + FaultText(typed.fault);
    return "";
  }
  std::string upper = source;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Notes a change only where folding did more than raise the case: "Smith" gives SMITH both ways
  // and is not noted, "O'Brien" gives O'BRIEN against OBRIEN and is. A name the school chose
  // itself is not noted.
  if (chosen.empty() && upper != typed.letters) changes.push_back({source, typed.letters});
  return typed.letters;
}

}  // namespace

RosterReading ReadRosterCsv(const std::string& bytes, const NameColumns* names) {
  RosterReading reading;
  const DecodedText text = DecodeText(bytes);
  if (text.encoding == TextEncoding::Windows1252) reading.notes.push_back("not UTF-8: read as Windows-1252");
  const std::vector<CsvRow> rows = ParseCsv(text.utf8, GuessSeparator(text.utf8));
  if (rows.empty()) {
    reading.problem = "the list is empty";
    return reading;
  }
  const Columns columns = FindColumns(rows[0], names);
  if (columns.last < 0 || columns.first < 0) {
    reading.problem = columns.last < 0 ? "no column of last names in the header (line 1)"
                                       : "no column of first names in the header (line 1)";
    return reading;
  }
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const CsvRow& row = rows[i];
    reading.listed.push_back({"", row.line, Trimmed(FieldAt(row, columns.last)), Trimmed(FieldAt(row, columns.first)),
                              Trimmed(FieldAt(row, columns.typedLast)), Trimmed(FieldAt(row, columns.typedFirst)),
                              Trimmed(FieldAt(row, columns.pin))});
  }
  return reading;
}

TypedRoster TypeRoster(const std::vector<ListedPupil>& listed, const PinHasher& hashPin) {
  TypedRoster roster;
  std::map<std::string, int> lineOf;  // typed names -> line that has them
  for (const ListedPupil& one : listed) {
    std::string reason;
    RosterPupil pupil;
    pupil.last = TypeOne(one.last, one.typedLast, "the last", reason, roster.changes);
    // Each later check runs only while reason is empty, so a refused line reports the first fault
    // found.
    if (reason.empty()) pupil.first = TypeOne(one.first, one.typedFirst, "the first", reason, roster.changes);
    if (reason.empty() && !one.pin.empty() && !IsPin(one.pin)) reason = "the PIN is not 4 digits";
    // Typed names hold only A to Z, so the line end keeps the two parts apart: ANNA with LEE and
    // ANNAL with EE would otherwise make one key.
    const std::string key = pupil.last + '\n' + pupil.first;
    if (reason.empty() && lineOf.count(key) != 0) {
      reason = "types the same names as line " + std::to_string(lineOf[key]) + " (" + pupil.first + " " + pupil.last +
               "); typed_last or typed_first tell them apart";
    }
    if (!reason.empty()) {
      roster.refused.push_back({one.file, one.line, reason});
      continue;
    }
    lineOf[key] = one.line;
    // Shown as written, first name before last. A written name may be empty here when the list
    // gave a typed one, and then the space is left out.
    pupil.shown = one.first + (one.first.empty() || one.last.empty() ? "" : " ") + one.last;
    // The hasher is given the pupil, so the typed names must be set by now. Without a PIN it is
    // not called.
    if (!one.pin.empty()) pupil.pinHash = hashPin(pupil, one.pin);
    roster.pupils.push_back(std::move(pupil));
  }
  return roster;
}

std::string RefusalText(const RefusedLine& refused) {
  std::string text = refused.file.empty() ? "" : refused.file + " ";
  return text + "line " + std::to_string(refused.line) + ": " + refused.reason;
}

RosterChange CompareRosters(const std::vector<RosterPupil>& before, const std::vector<RosterPupil>& after) {
  std::set<std::string> old;
  for (const RosterPupil& pupil : before) old.insert(pupil.last + '\n' + pupil.first);
  RosterChange change;
  for (const RosterPupil& pupil : after) {
    // Every match is struck from the old names, so those left at the end were taken off. Before A,
    // B, C and after B, C, D makes 2 kept, 1 added and 1 taken off. A pupil whose PIN or shown
    // name alone differs counts as kept.
    if (old.erase(pupil.last + '\n' + pupil.first) != 0) {
      ++change.kept;
    } else {
      ++change.added;
    }
  }
  change.takenOff = static_cast<int>(old.size());
  return change;
}

}  // namespace school

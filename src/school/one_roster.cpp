/*
 * Lists the pupils of one class out of three linked CSV tables. The class is settled first,
 * because its sourcedId selects the enrollments; each of these then leads through userSourcedId to
 * a row of the users. Row 0 of a table is its header, so the loops start at 1. A problem ends the
 * reading with nobody listed.
 */
#include "school/one_roster.h"

#include <map>

#include "school/csv_table.h"
#include "school/names.h"
#include "school/text_decode.h"

namespace school {

namespace {

// One of the three files as rows, reached by header name.
struct Table {
  std::vector<CsvRow> rows;
  // Reads rows[0] to find the column, so the table must have a header; ReadOneRoster checks this
  // before the first call.
  std::string Get(std::size_t row, const char* column) const { return FieldAt(rows[row], FindColumn(rows[0], column)); }
  std::size_t size() const { return rows.size(); }
};

Table ReadTable(const std::string& bytes) {
  const std::string text = DecodeText(bytes).utf8;
  return {ParseCsv(text, ',')};
}

bool Deleted(const Table& table, std::size_t row) { return LowerAscii(table.Get(row, "status")) == "tobedeleted"; }

// The sourcedId of the class, or a problem.
std::string ChooseClass(const Table& classes, const OneRosterChoice& choice, std::string& problem) {
  std::vector<std::string> byCode;
  std::vector<std::string> byTitle;
  for (std::size_t row = 1; row < classes.size(); ++row) {
    if (Deleted(classes, row)) continue;
    const std::string id = classes.Get(row, "sourcedId");
    // With a class id given, the name is not compared at all, and the first row with that id that
    // is not deleted wins.
    if (!choice.classId.empty()) {
      if (id == choice.classId) return id;
      continue;
    }
    if (SameName(classes.Get(row, "classCode"), choice.className)) byCode.push_back(id);
    if (SameName(classes.Get(row, "title"), choice.className)) byTitle.push_back(id);
  }
  // Titles count only when no code matched. One match by code and two by title give the class with
  // the code; two matches by code are a problem even if just one title matches.
  const std::vector<std::string>& found = byCode.empty() ? byTitle : byCode;
  if (found.size() == 1) return found[0];
  if (found.empty()) {
    problem = choice.classId.empty() ? "classes.csv has no class " + choice.className
                                     : "classes.csv has no class with sourcedId " + choice.classId;
    return "";
  }
  problem = "classes.csv has " + std::to_string(found.size()) + " classes " + choice.className + " (sourcedId";
  for (const std::string& id : found) problem += " " + id;
  problem += "); --class-id picks one";
  return "";
}

bool EnrolledNow(const Table& enrollments, std::size_t row, const std::string& today) {
  // Ten characters keep the date and cut off a time, so "2025-09-01T08:00" becomes "2025-09-01".
  // Dates written YYYY-MM-DD sort as text in the order of time, which lets plain string comparison
  // do. Both end days count as enrolled, and an empty date leaves that side open.
  const std::string begin = enrollments.Get(row, "beginDate").substr(0, 10);
  const std::string end = enrollments.Get(row, "endDate").substr(0, 10);
  return (begin.empty() || begin <= today) && (end.empty() || today <= end);
}

std::string Preferred(const Table& users, std::size_t row, const char* preferred, const char* plain) {
  const std::string name = users.Get(row, preferred);
  return name.empty() ? users.Get(row, plain) : name;
}

}  // namespace

RosterReading ReadOneRoster(const OneRosterFiles& files, const OneRosterChoice& choice) {
  RosterReading reading;
  const Table classes = ReadTable(files.classes);
  const Table users = ReadTable(files.users);
  const Table enrollments = ReadTable(files.enrollments);
  if (classes.size() == 0 || users.size() == 0 || enrollments.size() == 0) {
    reading.problem = "users.csv, classes.csv and enrollments.csv must each have a header";
    return reading;
  }
  const std::string classId = ChooseClass(classes, choice, reading.problem);
  if (classId.empty()) return reading;
  std::map<std::string, std::size_t> userRow;
  for (std::size_t row = 1; row < users.size(); ++row) {
    // emplace keeps the first row when a sourcedId comes twice. Deleted users are left out, so
    // their enrollments find nobody below.
    if (!Deleted(users, row)) userRow.emplace(users.Get(row, "sourcedId"), row);
  }
  for (std::size_t row = 1; row < enrollments.size(); ++row) {
    if (enrollments.Get(row, "classSourcedId") != classId || Deleted(enrollments, row)) continue;
    if (LowerAscii(enrollments.Get(row, "role")) != "student" || !EnrolledNow(enrollments, row, choice.today)) continue;
    const auto user = userRow.find(enrollments.Get(row, "userSourcedId"));
    if (user == userRow.end()) continue;
    const std::size_t at = user->second;
    // The line is the one in users.csv, where the name would be corrected, not the enrollment's.
    // The three empty fields are the typed names and the PIN, so TypeRoster folds the written
    // names and hashes no PIN.
    reading.listed.push_back({"users.csv", users.rows[at].line,
                              Preferred(users, at, "preferredFamilyName", "familyName"),
                              Preferred(users, at, "preferredGivenName", "givenName"), "", "", ""});
  }
  return reading;
}

}  // namespace school

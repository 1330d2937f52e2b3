/*
 * Splits CSV text into rows of fields and finds columns by their header. ParseCsv drives one
 * CsvReader over the whole text, whose position and line count carry on from row to row;
 * GuessSeparator can choose the separator beforehand.
 */
#include "school/csv_table.h"

#include <cctype>

namespace school {

namespace {

// Reads one row from text[at]; at moves past its line end.
struct CsvReader {
  const std::string& text;
  char separator;
  std::size_t at = 0;
  int line = 1;

  // Needs text[at] to be a line end. CRLF counts as one line, and so does a lone CR or LF.
  void EndOfLine() {
    if (text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
    ++line;
  }

  // Starts on the opening quote and stops past the closing one, or at the end of the text when
  // none closes it: "a""b" gives a"b.
  void QuotedInto(std::string& field) {
    ++at;
    while (at < text.size()) {
      const char c = text[at++];
      if (c == '"' && at < text.size() && text[at] == '"') {
        field += '"';
        ++at;
      } else if (c == '"') {
        return;
      } else {
        if (c == '\n') ++line;
        field += c;
      }
    }
  }

  CsvRow Row() {
    CsvRow row;
    // Taken before the fields are read, as a quoted line break moves `line` on.
    row.line = line;
    row.fields.emplace_back();
    while (at < text.size()) {
      const char c = text[at];
      if (c == '\r' || c == '\n') {
        EndOfLine();
        break;
      }
      if (c == separator) {
        row.fields.emplace_back();
        ++at;
      } else if (c == '"' && row.fields.back().empty()) {
        QuotedInto(row.fields.back());
      } else {
        row.fields.back() += c;
        ++at;
      }
    }
    return row;
  }
};

bool IsBlankRow(const CsvRow& row) {
  for (const std::string& field : row.fields) {
    for (char c : field) {
      if (!std::isspace(static_cast<unsigned char>(c))) return false;
    }
  }
  return true;
}

}  // namespace

char GuessSeparator(const std::string& text) {
  int commas = 0;
  int semicolons = 0;
  bool quoted = false;
  // A doubled quote flips `quoted` twice and so changes nothing. The line a;"b,c";d counts two
  // semicolons and no comma; a tie gives ','.
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    commas += c == ',';
    semicolons += c == ';';
  }
  return semicolons > commas ? ';' : ',';
}

std::vector<CsvRow> ParseCsv(const std::string& text, char separator) {
  std::vector<CsvRow> rows;
  CsvReader reader{text, separator};
  while (reader.at < text.size()) {
    CsvRow row = reader.Row();
    // A row of separators alone is blank too. Dropped rows still count in the later rows' line
    // numbers.
    if (!IsBlankRow(row)) rows.push_back(std::move(row));
  }
  return rows;
}

// "First_Name" and "first name" both become "firstname".
std::string HeaderKey(const std::string& header) {
  std::string key;
  for (char c : header) {
    if (std::isspace(static_cast<unsigned char>(c)) || c == '_') continue;
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

int FindColumn(const CsvRow& header, const std::string& key) {
  const std::string wanted = HeaderKey(key);
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    if (HeaderKey(header.fields[i]) == wanted) return static_cast<int>(i);
  }
  return -1;
}

std::string FieldAt(const CsvRow& row, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= row.fields.size()) return "";
  return row.fields[column];
}

}  // namespace school

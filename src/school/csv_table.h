// Rows of a spreadsheet's CSV text: ',' or ';' between fields, CRLF or LF
// between lines, fields in double quotes (a quote doubled inside) that may
// hold either, blank lines left out.
#pragma once

#include <string>
#include <vector>

namespace school {

struct CsvRow {
  int line = 0;  // where the row starts, the first line 1
  std::vector<std::string> fields;
};

// The separator of the first line: ';' when it has more of them than ','
// outside quotes (what a spreadsheet saves where ',' is the decimal comma).
char GuessSeparator(const std::string& text);
std::vector<CsvRow> ParseCsv(const std::string& text, char separator);
// A header as compared: lower case, without blanks and '_'.
std::string HeaderKey(const std::string& header);
// The column whose header has `key`'s HeaderKey, or -1.
int FindColumn(const CsvRow& header, const std::string& key);
// The field of `column`, "" when the row is shorter or column is -1.
std::string FieldAt(const CsvRow& row, int column);

}  // namespace school

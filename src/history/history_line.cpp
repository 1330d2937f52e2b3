/*
 * Turns one history line into CSV text and back, and time stamps into seconds and back. FormatLine
 * and LineOfFields share one fixed order of columns and must change together. ParseLine tries the
 * quick SplitPlain first and falls back on SplitFields when a quote or carriage return turns up;
 * both ways end in LineOfFields, which checks the values. A line that fails any check gives
 * nothing rather than a half-filled Line.
 */
#include "history/history_line.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

namespace history {
namespace {

// Fields are quoted only where CSV needs it; a field a spreadsheet would
// take for a formula is quoted and led by an apostrophe.
void AppendField(std::string& out, std::string_view field) {
  // Only the first character decides: =1+1 is written as "'=1+1", while 1=1 stays bare.
  const bool formula = !field.empty() && (field[0] == '=' || field[0] == '@' || field[0] == '\t');
  if (!formula && field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(field);
    return;
  }
  out.push_back('"');
  if (formula) out.push_back('\'');
  for (char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

// The fields of one CSV line; nothing for an unclosed quote.
std::optional<std::vector<std::string>> SplitFields(std::string_view text) {
  // Starts with one field, so empty text gives one empty field and "a," gives two.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Within quotes, commas are plain text and a doubled quote stands for one: "a""b" reads as
      // a"b. The ++i steps over the second quote, which would otherwise close the field.
      if (c != '"')
        fields.back().push_back(c);
      else if (i + 1 < text.size() && text[i + 1] == '"')
        fields.back().push_back(text[++i]);
      else
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c != '\r') {
      fields.back().push_back(c);
    }
  }
  if (quoted) return std::nullopt;
  return fields;
}

enum class Plain { Fields, WrongWidth, NotPlain };

// The fields of a line that holds no quote nor carriage return (as the
// tutor writes nearly every line), as views into it, in one pass. Such a
// line reads as SplitFields would read it; NotPlain leaves it to SplitFields.
Plain SplitPlain(std::string_view text, std::array<std::string_view, kColumns>& fields) {
  std::size_t count = 0, start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\r') return Plain::NotPlain;
    if (c != ',') continue;
    // One comma too many settles it without reading on: whatever follows, SplitFields would also
    // find too many fields.
    if (count == kColumns - 1) return Plain::WrongWidth;
    fields[count++] = text.substr(start, i - start);
    start = i + 1;
  }
  // The last field has no comma after it, so a full line has one comma fewer than columns.
  if (count != kColumns - 1) return Plain::WrongWidth;
  fields[count] = text.substr(start);
  return Plain::Fields;
}

// Takes the whole text or fails: "12x", "-1" and a number too large for int are all refused. Empty
// text sets 0 and succeeds only if emptyIsZero.
bool ReadInt(std::string_view text, int& value, bool emptyIsZero) {
  if (text.empty()) {
    value = 0;
    return emptyIsZero;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && value >= 0;
}

// The length is checked before any character is read, so a range past the end is simply false.
bool IsDigits(std::string_view text, std::size_t from, std::size_t count) {
  if (from + count > text.size()) return false;
  for (std::size_t i = from; i < from + count; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// Checks nothing itself; the characters must have passed IsDigits.
int Number(std::string_view text, std::size_t from, std::size_t count) {
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
long long DaysFromCivil(int year, int month, int day) {
  // Years are counted from March, so that a leap day comes last and shifts no month after it.
  // January and February belong to the year before.
  year -= month <= 2;
  // An era is 400 years, always 146097 days. The -399 makes the division round down for negative
  // years.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - static_cast<int>(era * 400);
  // Days since 1 March: March gives (0 + 2) / 5 = 0, April (153 + 2) / 5 = 31, January (1530 + 2)
  // / 5 = 306.
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01 the year is 1969, era 4, year 369 of it: 4 * 146097 + 135080 = 719468, so the
  // result is 0.
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::string FormatTime(std::time_t moment, int offsetMinutes) {
  // The offset is added first and gmtime_r then only splits the sum, so the machine's own time
  // zone plays no part.
  const std::time_t local = moment + static_cast<std::time_t>(offsetMinutes) * 60;
  std::tm parts{};
  gmtime_r(&local, &parts);
  // The sign is printed apart from the size: -90 minutes gives -01:30, where dividing the negative
  // number would put a minus in both parts.
  const int offset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, offsetMinutes < 0 ? '-' : '+', offset / 60,
                offset % 60);
  return text;
}

std::optional<std::time_t> ParseTime(std::string_view t) {
  // YYYY-MM-DDTHH:MM:SS+HH:MM, or Z for the offset.
  if (t.size() != 25 && t.size() != 20) return std::nullopt;
  // The length test above makes every fixed index here valid; Number below relies on these digit
  // checks.
  if (!IsDigits(t, 0, 4) || t[4] != '-' || !IsDigits(t, 5, 2) || t[7] != '-' || !IsDigits(t, 8, 2) || t[10] != 'T' ||
      !IsDigits(t, 11, 2) || t[13] != ':' || !IsDigits(t, 14, 2) || t[16] != ':' || !IsDigits(t, 17, 2))
    return std::nullopt;
  const int month = Number(t, 5, 2), day = Number(t, 8, 2), hour = Number(t, 11, 2);
  const int minute = Number(t, 14, 2), second = Number(t, 17, 2);
  // Second 60 is let through for leap seconds and counts as the first second of the next minute.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  int offset = 0;
  if (t.size() == 20) {
    if (t[19] != 'Z') return std::nullopt;
  } else {
    if ((t[19] != '+' && t[19] != '-') || !IsDigits(t, 20, 2) || t[22] != ':' || !IsDigits(t, 23, 2))
      return std::nullopt;
    offset = Number(t, 20, 2) * 60 + Number(t, 23, 2);
    if (t[19] == '-') offset = -offset;
  }
  const long long days = DaysFromCivil(Number(t, 0, 4), month, day);
  // The offset is taken off to reach UTC: 01:00 at +02:00 is 23:00 of the day before.
  return static_cast<std::time_t>(days * 86400 + hour * 3600 + minute * 60 + second - offset * 60LL);
}

// Ends with the line feed that ParseLine expects to be already removed. AppendNewLines compares
// these texts to find doubles, so equal lines must give equal text.
std::string FormatLine(const Line& line) {
  std::string out;
  out.reserve(96);
  const bool answer = line.kind == Kind::Answer;
  // Columns of the other kind stay empty, so each line has the same width; a right answer writes
  // no mistake even if the Line holds one.
  const std::string fields[kColumns] = {line.time,
                                        line.last,
                                        line.first,
                                        std::to_string(line.topic),
                                        answer ? "answer" : "practice",
                                        answer ? line.problem : "",
                                        answer ? line.answer : "",
                                        answer ? (line.right ? "1" : "0") : "",
                                        answer && !line.right ? line.mistake : "",
                                        answer ? "" : std::to_string(line.tried),
                                        answer ? "" : std::to_string(line.correct),
                                        answer ? "" : std::to_string(line.percent)};
  for (int i = 0; i < kColumns; ++i) {
    if (i) out.push_back(',');
    AppendField(out, fields[i]);
  }
  out.push_back('\n');
  return out;
}

namespace {

// Copies the fields into the Line, so the views need to live only during the call. Columns of the
// other kind are not looked at.
std::optional<Line> LineOfFields(const std::array<std::string_view, kColumns>& f) {
  Line line;
  // SplitLines dereferences ParseTime of the stored time without a test, and relies on this check
  // for it.
  if (!ParseTime(f[0]) || f[1].empty() || !ReadInt(f[3], line.topic, false)) return std::nullopt;
  line.time = f[0];
  line.last = f[1];
  line.first = f[2];
  if (f[4] == "answer") {
    line.kind = Kind::Answer;
    // Anything but 0 or 1 rejects the line; otherwise it would pass for a wrong answer.
    if (f[7] != "0" && f[7] != "1") return std::nullopt;
    line.problem = f[5];
    line.answer = f[6];
    line.right = f[7] == "1";
    line.mistake = f[8];
    return line;
  }
  if (f[4] != "practice") return std::nullopt;
  line.kind = Kind::Practice;
  if (!ReadInt(f[9], line.tried, false) || !ReadInt(f[10], line.correct, false) || !ReadInt(f[11], line.percent, false))
    return std::nullopt;
  return line;
}

}  // namespace

// A wrong width found by SplitPlain is final; only NotPlain goes on to the slower reading, which
// copies each field.
std::optional<Line> ParseLine(std::string_view text) {
  std::array<std::string_view, kColumns> views;
  switch (SplitPlain(text, views)) {
    case Plain::Fields: return LineOfFields(views);
    case Plain::WrongWidth: return std::nullopt;
    case Plain::NotPlain: break;
  }
  const auto fields = SplitFields(text);
  if (!fields || fields->size() != kColumns) return std::nullopt;
  // The views point into the strings of `fields`, which must outlive the call below.
  for (int i = 0; i < kColumns; ++i) views[i] = (*fields)[i];
  return LineOfFields(views);
}

}  // namespace history

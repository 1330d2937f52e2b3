/*
 * Decides whether a string may name a class or teacher, and folds a pupil's written name to the
 * letters they type. The two checks go byte by byte and refuse at the first one outside their set.
 * The folding decodes UTF-8 first and asks LatinLetters what each character types.
 */
#include "school/names.h"

#include <cctype>

#include "school/text_decode.h"

namespace school {

namespace {

bool IsAsciiAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool IsBlankOnly(const std::string& text) {
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Full-width digits count too, so that they refuse a name as ASCII digits do; LatinLetters alone
// would drop them unnoticed.
bool IsDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= 0xFF10 && c <= 0xFF19); }

}  // namespace

// "--" opens a comment in SQL: no name of the school's carries it, so that a
// name that reaches a database or a log can never read as one.
bool HasDoubleHyphen(const std::string& name) { return name.find("--") != std::string::npos; }

bool IsClassName(const std::string& name) {
  if (name.empty() || name.size() > kMaxClassName || !IsAsciiAlnum(name[0]) || HasDoubleHyphen(name)) return false;
  for (char c : name) {
    if (!IsAsciiAlnum(c) && c != '-') return false;
  }
  return true;
}

bool IsTeacherName(const std::string& name) {
  if (name.empty() || name.size() > kMaxTeacherName || SameName(name, kAdminName) || HasDoubleHyphen(name))
    return false;
  for (char c : name) {
    if (!IsAsciiAlnum(c) && c != '.' && c != '_' && c != '-') return false;
  }
  return true;
}

std::string LowerAscii(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool SameName(const std::string& a, const std::string& b) { return LowerAscii(a) == LowerAscii(b); }

TypedName FoldPupilName(const std::string& written) {
  TypedName typed;
  if (IsBlankOnly(written)) {
    typed.fault = NameFault::Empty;
    return typed;
  }
  // A digit refuses the name even after the fifteenth letter, since the loop reads on once the
  // letters are full.
  for (char32_t c : DecodeUtf8(written)) {
    if (IsDigit(c)) {
      typed.fault = NameFault::Digit;
      typed.letters.clear();
      return typed;
    }
    for (const char* letter = LatinLetters(c); *letter != '\0'; ++letter) {
      // The limit is tested per letter, so a spelt-out one may be cut: after 14 letters, ß adds a
      // single S.
      if (typed.letters.size() < kMaxTypedLetters) typed.letters += *letter;
    }
  }
  if (typed.letters.empty()) typed.fault = NameFault::NoLetters;
  return typed;
}

}  // namespace school

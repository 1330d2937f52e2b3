// The names a school is kept under: classes and teachers as the school's
// staff type them, and pupils as they type themselves at the tutor's name
// prompts (letters only, at most 15, letter case ignored).
#pragma once

#include <string>

namespace school {

constexpr int kMaxClassName = 20;
constexpr int kMaxTeacherName = 32;
constexpr int kMaxTypedLetters = 15;
constexpr char kAdminName[] = "admin";

// 1 to 20 letters, digits or '-', starting with a letter or digit.
bool IsClassName(const std::string& name);
// 1 to 32 of a-z 0-9 . _ - in either case, not "admin".
bool IsTeacherName(const std::string& name);
// Two class or teacher names are one when their ASCII letters fold alike.
bool SameName(const std::string& a, const std::string& b);
std::string LowerAscii(const std::string& text);

// A name as a list wrote it (UTF-8) folded to what the pupil types: Latin
// letters with their marks dropped, a few letters spelt out (ß SS, æ AE, œ
// OE, þ TH), everything else left out, upper case, the first 15 letters.
enum class NameFault { None, Empty, Digit, NoLetters };
struct TypedName {
  std::string letters;
  NameFault fault = NameFault::None;
};
TypedName FoldPupilName(const std::string& written);

// The ASCII letters a Latin letter stands for ("" for one that is none).
const char* LatinLetters(char32_t codePoint);

}  // namespace school

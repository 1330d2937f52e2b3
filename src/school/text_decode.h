// The text of a file as a spreadsheet or a school's system saves it, made
// UTF-8: a UTF-8 byte order mark dropped, UTF-16 with its mark converted,
// and bytes that are not UTF-8 read as Windows-1252.
#pragma once

#include <string>
#include <vector>

namespace school {

enum class TextEncoding { Utf8, Utf16, Windows1252 };

struct DecodedText {
  std::string utf8;
  TextEncoding encoding = TextEncoding::Utf8;
};

DecodedText DecodeText(const std::string& bytes);
bool IsUtf8(const std::string& bytes);
// Code points of UTF-8 text; a malformed sequence gives U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace school

// Printed output as the end-to-end tests read it: a description naming a
// plain file in the tutor's directory, and the file cut into lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/printer_description.h"
#include "run_headless.h"
#include "text_form.h"

namespace printed_pages {

constexpr int kLinesPerPage = 66;
constexpr int kLineWidth = 80;  // the 8-inch line at ten characters an inch

// Plain text at ten characters an inch into PRINTOUT.TXT.
inline const char kFileDescription[] =
    "printerName \"To a file\"\n"
    "unitsPerInch 10\n"
    "deviceName \"PRINTOUT.TXT\"\n"
    "moveSequence \" \"\n"
    "font \"Pica\" 10 \"\"\n";

// Compiles the text form over the directory's PAK/printer.pd.
inline void UseDescription(const test_support::TutorDirectory& dir, const std::string& text) {
  printing::PrinterDescription description;
  std::string error;
  ASSERT_TRUE(printer_description::ParseTextForm(text, description, error)) << error;
  std::uint8_t bytes[printing::kDescriptionBytes];
  printing::EncodePrinterDescription(description, bytes);
  dir.WriteFile("PAK/printer.pd", std::string(reinterpret_cast<char*>(bytes), sizeof bytes));
}

// The lines of the printout; every line must end in LF then CR.
inline std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find("\n\r", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "printout ends without LF CR: \"" << bytes.substr(at) << "\"";
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

inline std::size_t LeadingBlanks(const std::string& line) {
  std::size_t n = line.find_first_not_of(' ');
  return n == std::string::npos ? line.size() : n;
}

// A printed line centred on the 8-inch line: its text, which begins with
// ownBlanks blanks of its own, starts where half the rest of the line is
// left of it.
inline void ExpectCentred(const std::string& line, std::size_t ownBlanks, const std::string& where) {
  if (line.empty()) return;
  std::size_t lead = LeadingBlanks(line) - ownBlanks;
  std::size_t text = line.size() - lead;
  EXPECT_EQ(lead, (kLineWidth - text) / 2) << where << ": \"" << line << "\"";
}

}  // namespace printed_pages

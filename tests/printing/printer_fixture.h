// A print job on a fresh machine: the description is written in its text
// form, compiled into PAK/printer.pd, and names OUT.TXT unless it says
// otherwise; what was printed is read back from the host file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "input/input.h"
#include "printing/printing.h"
#include "shell/shell.h"
#include "test_machine.h"
#include "text_form.h"

namespace printing_test {

// Ten units an inch and a 10-pitch font 0: one unit a character.
inline const char kPlainDescription[] =
    "unitsPerInch 10\n"
    "deviceName \"OUT.TXT\"\n"
    "font \"Pica\" 10 \"\"\n";

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { shell::ResetProgramState(); }
  void TearDown() override {
    shell::ResetProgramState();
    dos::SetCriticalErrorHandler(nullptr);
  }

  // Writes the description from its text form; fails the test if it does not parse.
  void Describe(const std::string& text) {
    printing::PrinterDescription description;
    std::string error;
    ASSERT_TRUE(printer_description::ParseTextForm(text, description, error)) << error;
    WriteDescriptionBytes(description);
  }
  void WriteDescriptionBytes(const printing::PrinterDescription& description) {
    std::uint8_t bytes[printing::kDescriptionBytes];
    printing::EncodePrinterDescription(description, bytes);
    machine.WriteFile("PAK/printer.pd", std::string(reinterpret_cast<char*>(bytes), sizeof bytes));
  }

  int Open() { return printing::OpenPrinterJob("PAK\\Printer"); }
  std::string Printed() const { return machine.ReadFile("OUT.TXT"); }

  test_support::TestMachine machine;
};

}  // namespace printing_test

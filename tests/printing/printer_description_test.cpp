// Which description files a job opens with, and the stored layout.
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "printer_fixture.h"

namespace printing_test {
namespace {

// A description that must be refused, with the name its test goes by.
struct RefusalCase {
  const char* name;
  std::string description;  // text form
};
// GoogleTest calls this to show the parameter, so a failure prints the name instead of the raw
// object.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class DescriptionRefused : public PrinterTest, public ::testing::WithParamInterface<RefusalCase> {};

// The job does not open: no hang, no division by zero, nothing printed.
TEST_P(DescriptionRefused, OpenFails) {
  Describe(GetParam().description);
  EXPECT_EQ(Open(), -1);
  EXPECT_EQ(printing::openJobCount, 0);
  EXPECT_EQ(printing::ActiveJob(), nullptr);
  EXPECT_EQ(Printed(), "");
}

// Must stay above kRefusals: objects in one source file are initialised in order of definition,
// and the table builds its strings from this one.
const std::string kDevice = "deviceName \"OUT.TXT\"\n";

// A character's width is unitsPerInch divided by the pitch, so both must be finite, above zero and
// within bounds. With 3e-322 units and pitch 720 both are positive, yet the quotient is below the
// smallest double and becomes 0. At pitch 1e300 the width is about 1e-299, too little to ever fill
// a line. An explicit fontCount overrides the number of font lines. The last entry has usable
// numbers (10 / 10 = 1), so its device alone is the reason for refusal.
const RefusalCase kRefusals[] = {
    {"NoFonts", "unitsPerInch 10\n" + kDevice},
    {"FontCountZero", "unitsPerInch 10\n" + kDevice + "fontCount 0\nfont \"F\" 10 \"\"\n"},
    {"FontCountNegative", "unitsPerInch 10\n" + kDevice + "fontCount -1\nfont \"F\" 10 \"\"\n"},
    {"PitchZero", "unitsPerInch 10\n" + kDevice + "font \"F\" 0 \"\"\n"},
    {"PitchNegative", "unitsPerInch 10\n" + kDevice + "font \"F\" -10 \"\"\n"},
    {"PitchNotANumber", "unitsPerInch 10\n" + kDevice + "font \"F\" nan \"\"\n"},
    {"PitchInfinite", "unitsPerInch 10\n" + kDevice + "font \"F\" inf \"\"\n"},
    {"PitchTooFineToEverEndALine", "unitsPerInch 10\n" + kDevice + "font \"F\" 1e300 \"\"\n"},
    {"UnitsZero", "unitsPerInch 0\n" + kDevice + "font \"F\" 10 \"\"\n"},
    {"UnitsSoCoarseTheWidthVanishes", "unitsPerInch 3e-322\n" + kDevice + "font \"F\" 720 \"\"\n"},
    {"UnitsNotANumber", "unitsPerInch nan\n" + kDevice + "font \"F\" 10 \"\"\n"},
    {"UnitsTooFine", "unitsPerInch 1e12\n" + kDevice + "font \"F\" 10 \"\"\n"},
    {"DeviceThatCannotBeOpened", "unitsPerInch 10\ndeviceName \"NOWHERE\\\\OUT.TXT\"\nfont \"F\" 10 \"\"\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DescriptionRefused, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

using DescriptionFileTest = PrinterTest;

TEST_F(DescriptionFileTest, ShortFileIsRefused) {
  Describe(kPlainDescription);
  std::string bytes = machine.ReadFile("PAK/printer.pd");
  // One byte short, 448 of 449, with the rest a description that opens when whole, so the length
  // alone causes the refusal.
  machine.WriteFile("PAK/printer.pd", bytes.substr(0, printing::kDescriptionBytes - 1));
  EXPECT_EQ(Open(), -1);
}

TEST_F(DescriptionFileTest, MissingFileIsRefused) { EXPECT_EQ(Open(), -1); }

TEST_F(DescriptionFileTest, LongerFileIsReadForItsFirst449Bytes) {
  Describe(kPlainDescription);
  // The file grows to 457 bytes, and the eight extra ones must neither stop the open nor reach the
  // printout.
  machine.WriteFile("PAK/printer.pd", machine.ReadFile("PAK/printer.pd") + "trailing");
  ASSERT_EQ(Open(), 0);
  printing::PrintChar('A');
  printing::ClosePrinterJob();
  EXPECT_EQ(Printed(), "A");
}

// Only font 0 is ever chosen, so a count above the table's ten is used as
// read: font 0 is selected, and nothing beyond the ten is looked at.
TEST_F(DescriptionFileTest, FontCountBeyondTheTableIsUsedAsRead) {
  // 11 is the first count past the table and 32767 the largest a signed 16-bit field holds. Both
  // passes expect exactly SAS, so output must not pile up from one job to the next.
  for (const char* count : {"11", "32767"}) {
    Describe("unitsPerInch 10\n" + kDevice + "fontCount " + count + "\nfont \"F\" 10 \"S\"\n");
    ASSERT_EQ(Open(), 0) << count;
    printing::PrintChar('A');
    printing::ClosePrinterJob();
    EXPECT_EQ(Printed(), "SAS") << "font 0 selected at open and at close, count " << count;
  }
}

// A device name of all 15 bytes has no terminator; it is read as those 15.
TEST_F(DescriptionFileTest, DeviceNameWithoutTerminator) {
  // The device name fills offsets 23 to 37, with the backspace character right behind it at 38. A
  // read that went on looking for a terminator would run into that byte.
  Describe("unitsPerInch 10\ndeviceName \"OUTPUT_FILE.TXT\"\nprinterName \"ABCDEFGHIJKLMNO\"\nfont \"F\" 10 \"\"\n");
  ASSERT_EQ(Open(), 0);
  printing::PrintChar('A');
  printing::ClosePrinterJob();
  EXPECT_EQ(machine.ReadFile("OUTPUT_FILE.TXT"), "A");
}

// Pins the stored layout byte by byte, because description files depend on it. Fields follow one
// another without padding: the 8-byte units start at the odd offset 15, after the 15-byte name. A
// font takes 15 + 10 + 8 = 33 bytes, so ten of them from offset 119 end at 449.
TEST(PrinterDescriptionLayout, FieldsAtTheirOffsets) {
  printing::PrinterDescription description;
  std::string error;
  ASSERT_TRUE(printer_description::ParseTextForm(
      "printerName \"P\"\nunitsPerInch 120\ndeviceName \"PRN\"\nbackspaceChar 8\ninitSequence \"\\e@\"\n"
      "moveSuffix \"S\"\nmoveMode 2\nmoveCountOffset -1\nreselectAfterMove 1\n"
      "font \"A\" 10 \"\\eP\"\nfont \"B\" 12 \"\\eM\"\n",
      description, error))
      << error;
  std::uint8_t bytes[printing::kDescriptionBytes];
  printing::EncodePrinterDescription(description, bytes);
  EXPECT_EQ(bytes[0], 'P');
  // 120.0 little-endian: 00 00 00 00 00 00 5E 40
  EXPECT_EQ(bytes[15 + 6], 0x5E);
  EXPECT_EQ(bytes[15 + 7], 0x40);
  // The length 4 is given so that the terminator is compared as well.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 23), 4), std::string("PRN\0", 4));
  EXPECT_EQ(bytes[38], 8);
  // A sequence is stored as a count byte followed by its characters; \e in the text form becomes
  // the single byte 1B.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 39), 3), "\x02\x1b@");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 99), 2), "\x01S");
  EXPECT_EQ(bytes[109], 2);
  // -1 is stored as FF FF. Decoding it below must give -1 again and not 65535.
  EXPECT_EQ(bytes[111], 0xFF);
  EXPECT_EQ(bytes[112], 0xFF);
  EXPECT_EQ(bytes[113], 1);
  // No fontCount was written in the text, so the count comes from the two font lines.
  EXPECT_EQ(bytes[117], 2);
  EXPECT_EQ(bytes[119], 'A');
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 134), 3), "\x02\x1bP");
  EXPECT_EQ(bytes[144 + 7], 0x40);  // pitch 10.0 = 00 .. 24 40
  // The second font starts 33 bytes after the first: 119 + 33 = 152.
  EXPECT_EQ(bytes[152], 'B');

  printing::PrinterDescription back;
  ASSERT_TRUE(printing::DecodePrinterDescription(bytes, sizeof bytes, back));
  EXPECT_EQ(back.moveCountOffset, -1);
  EXPECT_DOUBLE_EQ(back.fonts[1].pitch, 12.0);
  EXPECT_STREQ(back.deviceName, "PRN");
}

// The shipped descriptions dump to text and compile back to the same bytes.
TEST(PrinterDescriptionText, ShippedDescriptionsRoundTrip) {
  for (const char* name : {"printer.pd", "escp.pd", "pcl.pd", "pdf.pd"}) {
    std::string path = std::string(CALCUVANE_PAK_PATH) + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr) << path;
    // The buffer has one byte to spare so that a file that is too long reads as 450 and fails the
    // size check; with 449 it would pass unnoticed.
    std::uint8_t bytes[printing::kDescriptionBytes + 1];
    std::size_t size = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    ASSERT_EQ(size, printing::kDescriptionBytes) << name;
    printing::PrinterDescription description;
    ASSERT_TRUE(printing::DecodePrinterDescription(bytes, size, description));
    EXPECT_EQ(printing::UnusableDescriptionReason(description), nullptr) << name;
    printing::PrinterDescription again;
    std::string error;
    ASSERT_TRUE(printer_description::ParseTextForm(printer_description::FormatTextForm(description), again, error))
        << name << ": " << error;
    std::uint8_t rewritten[printing::kDescriptionBytes];
    printing::EncodePrinterDescription(again, rewritten);
    // Compared as strings of explicit length, so zero bytes count and do not end the comparison.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), size),
              std::string(reinterpret_cast<char*>(rewritten), sizeof rewritten))
        << name;
  }
}

// A sequence has room for nine characters after its count byte, so the ten here are one too many.
// The device name has sixteen characters for a field of 15, and the last text gives two values
// where one belongs.
TEST(PrinterDescriptionText, ErrorsNameTheLine) {
  printing::PrinterDescription description;
  std::string error;
  EXPECT_FALSE(
      printer_description::ParseTextForm("unitsPerInch 10\ninitSequence \"0123456789\"\n", description, error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  EXPECT_FALSE(printer_description::ParseTextForm("colour blue\n", description, error));
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  EXPECT_FALSE(printer_description::ParseTextForm("deviceName \"0123456789ABCDEF\"\n", description, error));
  EXPECT_FALSE(printer_description::ParseTextForm("moveMode 2 3\n", description, error));
}

}  // namespace
}  // namespace printing_test

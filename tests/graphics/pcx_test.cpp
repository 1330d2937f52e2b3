#include <string>

#include "graphics/pcx_decode.h"
#include "graphics_fixture.h"

namespace graphics_test {
namespace {

// A header of 128 bytes that is anything but its first byte, then the data.
std::string Pcx(const std::string& data, char manufacturer = 10) {
  std::string file(128, '\x55');
  file[0] = manufacturer;
  return file + data;
}

// A whole picture's data: 16000 bytes of value, stored as single bytes.
std::string PlainData(std::uint8_t value, int count = 16000) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(value));
}

class PcxPictures : public GraphicsTest {
 protected:
  int Load(const std::string& bytes, std::uint8_t page = 1) {
    machine.WriteFile("PAK/pic.pcx", bytes);
    return gfx::LoadPicture(page, "pic.pcx");
  }
  std::uint8_t PageByte(int byteColumn, int y) const { return gfx::pages[1][Offset(4 * byteColumn, y)]; }
  const std::string& Console() { return machine.Front().Console(); }
};

TEST_F(PcxPictures, ScanLinesLandOnTheirRowsThroughBothBanks) {
  std::string data;
  for (int y = 0; y < 200; ++y) data += std::string(80, static_cast<char>(y & 0x3F));
  EXPECT_EQ(Load(Pcx(data)), 1);
  for (int y = 0; y < 200; ++y) ASSERT_EQ(PageByte(79, y), y & 0x3F) << y;
}

// Run bytes: C0h writes nothing, C1h one byte; a run goes on across the end
// of a scan line.
TEST_F(PcxPictures, RunsAndTheirCounts) {
  std::string data = PlainData(0x11, 77);
  data += "\xC0\x22";  // nothing
  data += "\xCA\x33";  // 3 at the end of line 0, 7 at the start of line 1
  data += "\xC1\xC7";  // one byte C7h, a value that needs a run to be stored
  data += PlainData(0x01, 16000 - 77 - 10 - 1);
  EXPECT_EQ(Load(Pcx(data)), 1);
  EXPECT_EQ(PageByte(76, 0), 0x11);
  for (int b = 77; b < 80; ++b) EXPECT_EQ(PageByte(b, 0), 0x33);
  for (int b = 0; b < 7; ++b) EXPECT_EQ(PageByte(b, 1), 0x33);
  EXPECT_EQ(PageByte(7, 1), 0xC7);
  EXPECT_EQ(PageByte(8, 1), 0x01);
  EXPECT_EQ(PageByte(79, 199), 0x01);
}

// A short file ends in the end-of-file value, read as runs of FFh: the rest
// of the page becomes colour 3, and a run past the last line is dropped.
TEST_F(PcxPictures, ShortFileFillsTheRestWithColourThree) {
  EXPECT_EQ(Load(Pcx(PlainData(0x00, 100))), 1);
  EXPECT_EQ(PageByte(19, 1), 0x00);
  EXPECT_EQ(PageByte(20, 1), 0xFF);
  EXPECT_EQ(PageByte(79, 199), 0xFF);
  EXPECT_EQ(Load(std::string(1, '\x0A')), 1);  // nothing but the manufacturer byte
  EXPECT_EQ(PageByte(0, 0), 0xFF);
}

TEST_F(PcxPictures, RunPastTheLastLineIsDropped) {
  std::string data = PlainData(0x05, 15990) + "\xFF\x09" + PlainData(0x02, 100);
  EXPECT_EQ(Load(Pcx(data)), 1);
  EXPECT_EQ(PageByte(69, 199), 0x05);
  EXPECT_EQ(PageByte(79, 199), 0x09);
}

TEST_F(PcxPictures, MissingFileLeavesThePageAndSaysSo) {
  gfx::pages[1][5] = 0x42;
  EXPECT_EQ(gfx::LoadPicture(1, "none.pcx"), 0);
  EXPECT_EQ(Console(), "\nCan't find pak\\none.pcx.\n");
  EXPECT_EQ(gfx::pages[1][5], 0x42);
}

TEST_F(PcxPictures, WrongFirstByteIsNotAZSoftFile) {
  gfx::pages[1][5] = 0x42;
  EXPECT_EQ(Load(Pcx(PlainData(0, 16000), 11)), 0);
  EXPECT_EQ(Console(), "\npak\\pic.pcx is not a valid ZSoft file.\n");
  EXPECT_EQ(gfx::pages[1][5], 0x42);
  EXPECT_EQ(Load(""), 0);
}

TEST_F(PcxPictures, LongNameIsCutToTheBuffer) {
  const std::string name(120, 'n');
  EXPECT_EQ(gfx::LoadPicture(1, name.c_str()), 0);
  EXPECT_EQ(Console(), "\nCan't find pak\\" + std::string(75, 'n') + ".\n");
}

TEST_F(PcxPictures, PageWithoutABufferIsLeftAlone) {
  EXPECT_EQ(Load(Pcx(PlainData(0x77)), 4), 0);
  EXPECT_EQ(Load(Pcx(PlainData(0x77)), 200), 0);
}

struct Bytes {
  const std::string* data;
  std::size_t at;
  static int Next(void* self) {
    auto* b = static_cast<Bytes*>(self);
    return b->at < b->data->size() ? static_cast<unsigned char>((*b->data)[b->at++]) : -1;
  }
};

// Hostile data (long runs everywhere, runs at every line end) fills exactly
// the 16384 bytes of its page and never more; the gaps between the banks stay.
TEST_F(PcxPictures, HostileDataStaysInsideItsPage) {
  const std::string hostile[] = {std::string(20000, '\xFF'), std::string(3, '\xC0'), std::string(40000, '\xFE'),
                                 std::string(1, '\xFF')};
  for (const std::string& data : hostile) {
    auto* page = new std::uint8_t[gfx::kPageBytes]();
    Bytes source{&data, 0};
    gfx::DecodePcxRuns(page, Bytes::Next, &source);
    EXPECT_EQ(page[8000], 0);
    EXPECT_EQ(page[8191], 0);
    EXPECT_EQ(page[16383], 0);
    delete[] page;
  }
}

}  // namespace
}  // namespace graphics_test

// DOS files on the host: names without regard to case, text reads, temporary
// files, renames, devices and the critical error.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/machine.h"
#include "platform/machine_control.h"
#include "test_machine.h"

namespace {

std::string ReadAll(const char* name, const char* mode) {
  dos::File file = dos::Open(name, mode);
  if (!file) return "<none>";
  std::string bytes;
  // The byte stays in an int until it has been tested, because the end is reported as a negative
  // number. Narrowed to char first, bytes from 0x80 up would look like the end wherever char is
  // signed.
  for (int ch; (ch = dos::GetByte(file.get())) >= 0;) bytes += static_cast<char>(ch);
  return bytes;
}

// The three steps run from left to right and stop at the first that fails, so true means the file
// opened, took all the bytes and closed without an error.
bool WriteAll(const char* name, const char* mode, const std::string& bytes) {
  dos::File file = dos::Open(name, mode);
  return file && dos::Write(file.get(), bytes.data(), bytes.size()) == bytes.size() && dos::Close(file);
}

TEST(DosNames, ComponentsMatchWithoutRegardToCase) {
  test_support::TestMachine machine;
  machine.WriteFile("PAK/logo1.pcx", "logo");
  machine.WriteFile("PAK/Sub/Info.DAT", "info");
  const struct {
    const char* name;
    const char* bytes;
  } cases[] = {
      {"PAK\\LOGO1.PCX", "logo"},       {"pak\\logo1.pcx", "logo"},    {"pak/Logo1.Pcx", "logo"},
      {"PAK\\\\sub\\INFO.dat", "info"}, {".\\PAK\\logo1.pcx", "logo"}, {"PAK\\LOGO2.PCX", "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.name, "rb"), c.bytes) << c.name;
  EXPECT_TRUE(dos::Exists("PAK\\LOGO1.PCX"));
  EXPECT_FALSE(dos::Exists("PAK\\MORVEK.PCX"));
}

// The host's file system must itself tell case apart here, since studat.dat and STUDAT.DAT have to
// exist side by side.
TEST(DosNames, AnExactMatchComesFirstAndNewFilesKeepTheNameAsGiven) {
  test_support::TestMachine machine;
  machine.WriteFile("studat.dat", "lower");
  machine.WriteFile("STUDAT.DAT", "upper");
  EXPECT_EQ(ReadAll("STUDAT.DAT", "rb"), "upper");
  EXPECT_EQ(ReadAll("studat.dat", "rb"), "lower");
  // Neither file matches this spelling exactly. Capital S is 0x53 and small s is 0x73, so
  // STUDAT.DAT sorts first and wins.
  EXPECT_EQ(ReadAll("Studat.Dat", "rb"), "upper");  // of the others, the first in byte order

  // The write creates New.Txt with these capitals. The append then has to find it through another
  // spelling: "new" plus "er" gives "newer", where a second file NEW.TXT would have left "new"
  // alone.
  ASSERT_TRUE(WriteAll("PAK\\New.Txt", "wb", "new"));
  ASSERT_TRUE(WriteAll("pak\\NEW.TXT", "ab", "er"));  // the same file, whatever the case
  EXPECT_EQ(machine.ReadFile("PAK/New.Txt"), "newer");
}

// An installed tutor: PAK\ in a data folder of its own, everything else in
// the current directory.
TEST(DosNames, PakStandsForTheDataFolderWhenOneIsGiven) {
  std::string pattern = (std::filesystem::temp_directory_path() / "calcuvane-data-XXXXXX").string();
  // mkdtemp writes the real name over the six X's, so it needs the string's own writable buffer,
  // and base may be taken from pattern only afterwards.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path base = pattern;
  const std::filesystem::path data = base / "share" / "calcuvane" / "PAK";
  std::filesystem::create_directories(data);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the machine looks for it.
  std::ofstream(data / "Logo1.pcx", std::ios::binary) << "installed";
  platform::MachineConfig config;
  config.dataDirectory = data.string();
  test_support::TestMachine machine("", config);
  // Two decoys: PAK in the current directory must be hidden by the data folder, and PAKS must not
  // be taken for PAK because of its first three letters.
  machine.WriteFile("PAK/logo1.pcx", "beside the records");
  machine.WriteFile("PAKS/logo1.pcx", "another folder");
  machine.WriteFile("studat.dat", "records");
  const struct {
    const char* name;
    const char* bytes;
  } cases[] = {
      {"PAK\\LOGO1.PCX", "installed"},       {".\\pak/logo1.pcx", "installed"}, {"\\PAK\\logo1.pcx", "installed"},
      {"PAKS\\LOGO1.PCX", "another folder"}, {"STUDAT.DAT", "records"},         {"PAK\\STUDAT.DAT", "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.name, "rb"), c.bytes) << c.name;
  // New files follow the same route as reads, so this one lands in the data folder under the case
  // it was given.
  ASSERT_TRUE(WriteAll("Pak\\New.Txt", "wb", "new"));
  EXPECT_TRUE(std::filesystem::exists(data / "New.Txt"));
  // A part that exists is returned as the disk spells it. In the next line nothing matches pak, so
  // the name comes back as given, with the backslash turned into a slash.
  EXPECT_EQ(platform::HostNameIn(data.string(), "LOGO1.PCX"), (data / "Logo1.pcx").string());
  EXPECT_EQ(platform::HostNameIn(data.string(), "pak\\none"), (data / "pak/none").string());
  std::filesystem::remove_all(base);
}

// Only the pair CR LF is folded. The lone CR inside the line stays, and so does the CR that is the
// last byte of the file, where no LF can follow: 18 bytes in binary become 16 in text.
TEST(DosFiles, TextReadsTurnCrLfIntoLfAndBinaryReadsKeepIt) {
  test_support::TestMachine machine;
  machine.WriteFile("PAK/INFO.DAT", "#Title\r\nline\rcr\r\n\r");
  EXPECT_EQ(ReadAll("PAK\\Info.DAT", "rt"), "#Title\nline\rcr\n\r");
  EXPECT_EQ(ReadAll("PAK\\Info.DAT", "rb"), "#Title\r\nline\rcr\r\n\r");

  dos::File file = dos::Open("PAK\\INFO.DAT", "rt");
  char buffer[16] = {};
  // The count is of bytes delivered, after the folding: "#Title", LF and "l" make 8, though 9
  // bytes of the file were used. The zeroed buffer supplies the end of the string for the
  // comparison below.
  EXPECT_EQ(dos::Read(file.get(), buffer, 8), 8u);
  EXPECT_STREQ(buffer, "#Title\nl");
}

// AtEnd turns true as soon as the last byte has been taken, unlike C's feof, which waits for a
// read that runs past the end. Loops may therefore test it before they read.
TEST(DosFiles, AtEndIsTrueOnceNoByteIsLeft) {
  test_support::TestMachine machine;
  machine.WriteFile("two", "ab");
  dos::File file = dos::Open("TWO", "rb");
  ASSERT_TRUE(file);
  EXPECT_FALSE(dos::AtEnd(file.get()));
  EXPECT_EQ(dos::GetByte(file.get()), 'a');
  EXPECT_EQ(dos::GetByte(file.get()), 'b');
  EXPECT_TRUE(dos::AtEnd(file.get()));
  EXPECT_EQ(dos::GetByte(file.get()), -1);
  // Seeking back has to undo the end state too, or the byte at offset 1 could not be read a second
  // time.
  EXPECT_TRUE(dos::Seek(file.get(), 1));
  EXPECT_EQ(dos::GetByte(file.get()), 'b');
}

TEST(DosFiles, AReadErrorIsToldApartFromTheEnd) {
  test_support::TestMachine machine;
  machine.WriteFile("two", "ab");
  dos::File good = dos::Open("TWO", "rb");
  char buffer[4];
  // Four bytes are asked for and two are there. The short count is an ordinary end, so ReadFailed
  // must stay false.
  EXPECT_EQ(dos::Read(good.get(), buffer, sizeof buffer), 2u);
  EXPECT_FALSE(dos::ReadFailed(good.get()));
  // The memory of a process cannot be read from its start: the read fails.
  dos::File bad = dos::Open("/proc/self/mem", "rb");
  // GTEST_SKIP returns from the test, so the empty handle is not used on a host without this file.
  if (!bad) GTEST_SKIP() << "no /proc/self/mem here";
  // The count of 0 is the same as at the end of a file; ReadFailed alone makes the difference.
  EXPECT_EQ(dos::Read(bad.get(), buffer, sizeof buffer), 0u);
  EXPECT_TRUE(dos::ReadFailed(bad.get()));
}

// Reading and writing share one position, and no seek is needed between them, which C's own update
// streams would demand. Three bytes read put the write at offsets 3 and 4, and the next byte read
// is the one at offset 5.
TEST(DosFiles, UpdateModeReadsAndWritesTheSameFile) {
  test_support::TestMachine machine;
  machine.WriteFile("rec", "0123456789");
  dos::File file = dos::Open("REC", "r+b");
  ASSERT_TRUE(file);
  char buffer[3] = {};
  EXPECT_EQ(dos::Read(file.get(), buffer, 3), 3u);
  EXPECT_EQ(dos::Write(file.get(), "xy", 2), 2u);
  EXPECT_EQ(dos::GetByte(file.get()), '5');
  EXPECT_TRUE(dos::Close(file));
  // Close also empties the caller's handle, so a closed file cannot be used by mistake.
  EXPECT_FALSE(file);
  EXPECT_EQ(machine.ReadFile("rec"), "012xy56789");
}

TEST(DosFiles, UnknownModesAndMissingDirectoriesOpenNothing) {
  test_support::TestMachine machine;
  // These are an empty mode, an unknown first letter, and known beginnings followed by a letter
  // that means nothing. One bad letter refuses the whole mode, even after a complete "wb".
  for (const char* mode : {"", "x", "rq", "wbz"}) EXPECT_FALSE(dos::Open("any", mode)) << mode;
  EXPECT_FALSE(dos::Open("NODIR\\FILE.DAT", "wb"));
  EXPECT_FALSE(dos::Open(nullptr, "rb"));
  // A new machine's directory already contains PAK, so the name is found. The refusal must be
  // explicit, because a POSIX host can open a folder for reading and fail only at the first read.
  EXPECT_FALSE(dos::Open("PAK", "rb"));  // a directory
}

TEST(DosFiles, RenameReplacesTheTargetInOneStepAndRemoveDeletes) {
  test_support::TestMachine machine;
  machine.WriteFile("studat.dat", "old");
  machine.WriteFile("STMP000001", "new");
  EXPECT_TRUE(dos::Rename("STMP000001", "STUDAT.DAT"));
  // The name left behind is the target's old spelling, studat.dat, not the STUDAT.DAT of the call:
  // the target is looked up without regard to case before it is replaced.
  EXPECT_EQ(machine.FileNames(), (std::vector<std::string>{"PAK", "studat.dat"}));
  EXPECT_EQ(machine.ReadFile("studat.dat"), "new");
  // The source went away with the first rename. This failure must leave the target alone, which
  // the Remove below confirms by still finding it.
  EXPECT_FALSE(dos::Rename("STMP000001", "STUDAT.DAT"));
  EXPECT_TRUE(dos::Remove("Studat.dat"));
  EXPECT_FALSE(dos::Remove("studat.dat"));
}

TEST(DosFiles, TemporaryNamesFillTheXsAndNeverReuseAFile) {
  // Declared outside the block because the name must outlive the first machine and be used against
  // the second.
  std::string first;
  {
    test_support::TestMachine machine;
    char name[] = "STMPXXXXXX";
    // The chosen name is written over the X's in place, so the caller has to pass a writable array
    // and not a string literal.
    dos::File file = dos::CreateTemporary(name);
    ASSERT_TRUE(file);
    first = name;
    EXPECT_EQ(first.substr(0, 4), "STMP");
    EXPECT_EQ(first.find('X', 4), std::string::npos);
    char second[] = "STMPXXXXXX";
    ASSERT_TRUE(dos::CreateTemporary(second));
    EXPECT_NE(first, second);
  }
  // A fresh machine would pick the same first name; a file of that name in
  // another case is there already and must survive.
  test_support::TestMachine machine;
  std::string lower = first;
  // tolower is defined only for values of unsigned char and EOF, hence the inner cast.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  machine.WriteFile(lower, "keep");
  char name[] = "STMPXXXXXX";
  dos::File file = dos::CreateTemporary(name);
  ASSERT_TRUE(file);
  EXPECT_NE(std::string(name), first);
  EXPECT_EQ(dos::Write(file.get(), "abc", 3), 3u);
  // The file is still open when ReadFile looks at it through the host, so the three bytes must
  // have left any buffer by then.
  EXPECT_TRUE(dos::SyncToDisk(file.get()));
  EXPECT_EQ(machine.ReadFile(lower), "keep");
  EXPECT_EQ(machine.ReadFile(name), "abc");
  // A template without X's makes that one file or nothing.
  char fixed[] = "STUDAT.DAT";
  machine.WriteFile("STUDAT.DAT", "");
  EXPECT_FALSE(dos::CreateTemporary(fixed));
}

TEST(DosDevices, NulTakesEverythingAndCreatesNothing) {
  test_support::TestMachine machine;
  for (const char* name : {"NUL", "nul", "NUL:"}) {
    dos::File file = dos::Open(name, "wb");
    ASSERT_TRUE(file) << name;
    EXPECT_EQ(dos::Write(file.get(), "report", 6), 6u);
    EXPECT_TRUE(dos::PutByte(file.get(), '\n'));
    EXPECT_TRUE(dos::Close(file));
  }
  // A host file called NUL or nul would show up in this list beside PAK.
  EXPECT_EQ(machine.FileNames(), std::vector<std::string>{"PAK"});
}

namespace critical {
// The handler is a plain function without arguments, so its count and its limit live in globals
// that the test sets anew for each round.
int calls = 0;
int retries = 0;  // how many times the handler says Retry before Fail
// With retries at 2, calls 1 and 2 answer Retry and call 3 answers Fail, so calls ends at retries
// + 1. The eventual Fail is what ends the attempts, as the device never recovers.
dos::CriticalAction Handler() {
  ++calls;
  return calls <= retries ? dos::CriticalAction::Retry : dos::CriticalAction::Fail;
}
}  // namespace critical

TEST(DosDevices, ARefusedDeviceWriteAsksTheCriticalErrorHandler) {
  test_support::TestMachine machine;
  dos::SetCriticalErrorHandler(critical::Handler);
  for (int retries : {0, 2}) {
    critical::calls = 0;
    critical::retries = retries;
    // On Linux /dev/full opens normally and refuses each write as if the disk were full, which
    // serves as a printer that does not answer.
    dos::File printer = dos::Open("/dev/full", "wb");
    ASSERT_TRUE(printer);
    EXPECT_EQ(dos::Write(printer.get(), "x", 1), 0u);
    EXPECT_EQ(critical::calls, retries + 1);
    // calls is already past the limit, so a handler asked again here answers Fail at once and the
    // test cannot loop.
    EXPECT_FALSE(dos::PutByte(printer.get(), 'y'));
  }
}

// No handler is set here, so the test also depends on a new machine not inheriting the one an
// earlier test installed.
TEST(DosDevices, WithoutAHandlerARefusedWriteFails) {
  test_support::TestMachine machine;
  dos::File printer = dos::Open("/dev/full", "wb");
  ASSERT_TRUE(printer);
  EXPECT_EQ(dos::Write(printer.get(), "xyz", 3), 0u);
}

TEST(DosDevices, ANameEndingInPdfOpenedForWritingMakesPdfPages) {
  test_support::TestMachine machine;
  dos::File file = dos::Open("Report.Pdf", "wb");
  ASSERT_TRUE(file);
  const std::string line = "Progress Report\r\n";
  // The count returned is that of the caller's bytes, not of the PDF made from them, so code that
  // checks for a full write works unchanged.
  EXPECT_EQ(dos::Write(file.get(), line.data(), line.size()), line.size());
  EXPECT_TRUE(dos::Close(file));
  EXPECT_EQ(machine.ReadFile("Report.Pdf").substr(0, 5), "%PDF-");
  // Read back, the same name is an ordinary file.
  EXPECT_EQ(ReadAll("REPORT.PDF", "rb").substr(0, 5), "%PDF-");
}

namespace ending {
std::string order;
void First() { order += "1"; }
void Second() { order += "2"; }
// Calls Exit while the exit handlers are already running, to show that this neither starts them
// over nor skips the rest.
void ExitsAgain() {
  order += "E";
  dos::Exit(7);
}
}  // namespace ending

// Registered First then Second, run Second then First, hence "21". Run hands the status back to
// the test instead of ending the process.
TEST(DosExit, HandlersRunInReverseAndTheStatusComesBack) {
  test_support::TestMachine machine;
  ending::order.clear();
  EXPECT_EQ(machine.Run([] {
    dos::AtExit(ending::First);
    dos::AtExit(ending::Second);
    dos::Exit(1);
  }),
            1);
  EXPECT_EQ(ending::order, "21");
  EXPECT_TRUE(machine.Front().ProgramEndedItself());
}

TEST(DosExit, ReturningFromTheProgramIsExitZeroAndAHandlerMayExitOnce) {
  test_support::TestMachine machine;
  ending::order.clear();
  EXPECT_EQ(machine.Run([] {
    dos::AtExit(ending::First);
    dos::AtExit(ending::ExitsAgain);
    dos::AtExit(ending::Second);
  }),
            7);
  // Second runs, then ExitsAgain asks for status 7, then First still has its turn. Each handler
  // runs once, and the 7 replaces the 0 of a plain return.
  EXPECT_EQ(ending::order, "2E1");
}

TEST(DosClock, DateAndCalendarTimeFollowTheVirtualClock) {
  platform::MachineConfig config;
  // One second before the end of a leap day, so that a small step changes the day and the month
  // together.
  config.year = 2024, config.month = 2, config.day = 29, config.hour = 23, config.minute = 59, config.second = 59;
  test_support::TestMachine machine("{wait 40}x", config);
  EXPECT_EQ(dos::CalendarTime(), 1709251199);
  const dos::Date before = dos::Today();
  EXPECT_EQ(before.year, 2024);
  EXPECT_EQ(before.month, 2);
  EXPECT_EQ(before.day, 29);
  machine.Run([] { platform::ReadKey(); });
  // 40 ticks at about 18.2 a second are 2.2 seconds; the whole seconds count, so the value rises
  // by 2. The key in the script comes after that wait, and reading it moves the clock.
  EXPECT_EQ(dos::CalendarTime(), 1709251201);
  const dos::Date after = dos::Today();
  EXPECT_EQ(after.month, 3);
  EXPECT_EQ(after.day, 1);
}

}  // namespace

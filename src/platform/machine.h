// The stand-in PC: what the tutor sees of DOS, the BIOS and the hardware.
//
// The tutor runs on one thread. Interrupts (timer INT 8, keyboard INT 9) are
// delivered at poll points: every call of ReadTimeOfDay, KeyAvailable and
// ReadKey first runs every interrupt that is due. Nothing else runs an
// interrupt, so drawing routines are never interrupted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace records {
class ClassRecords;
}

namespace platform {

// ---- the class's records -------------------------------------------------
// The records the front end handed in at power-on; null when it handed in
// none (the tutor then keeps them in the folder of its current directory).
records::ClassRecords* HandedInRecords();
// The DOS current directory on the host, as given at power-on.
const std::string& CurrentDirectory();

// ---- video ---------------------------------------------------------------
constexpr std::size_t kVideoBytes = 16384;  // page 0, mode-4 interleaved layout

std::uint8_t* VideoMemory();           // always valid, 16384 bytes
void SetVideoMode(std::uint8_t mode);  // INT 10h service 00h: 4 or 3; clears the screen
std::uint8_t VideoMode();

// Mode 3: an 80 x 25 character screen (what ConsoleWrite shows in text mode).
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
const char* TextScreen();  // kTextColumns * kTextRows characters

// Called by the dissolve every so many words so that a front end can show
// the screen while it is being revealed (a window paces it to about half a
// second; the headless machine ignores it).
void DissolveProgress(int wordsDone, int wordsTotal);

// ---- ports ---------------------------------------------------------------
// 20h end of interrupt, 42h/43h timer channel 2 (speaker pitch),
// 60h keyboard data, 61h speaker gate (bits 0 and 1) and keyboard acknowledge.
std::uint8_t InPort(std::uint16_t port);
void OutPort(std::uint16_t port, std::uint8_t value);

// ---- interrupt vectors (DOS services 35h and 25h) --------------------------
using InterruptHandler = void (*)();
InterruptHandler GetVector(std::uint8_t number);
void SetVector(std::uint8_t number, InterruptHandler handler);

// ---- BIOS ----------------------------------------------------------------
// INT 16h service 01h: true when a key waits; *key gets it without removing it.
bool KeyAvailable(std::uint16_t* key = nullptr);
// INT 16h service 00h: the next key as (scan code << 8 | ASCII), waiting for
// one if the buffer is empty. The only place where the tutor waits on the pupil.
std::uint16_t ReadKey();
// INT 1Ah service 00h: ticks since midnight and the midnight flag, which the
// read clears.
void ReadTimeOfDay(std::uint32_t& ticks, bool& midnightPassed);

constexpr double kTicksPerSecond = 1193182.0 / 65536.0;  // about 18.2065
constexpr std::uint32_t kTicksPerDay = 0x1800B0;

// The standard text output of the tutor (its printf and puts): the host's
// standard output, and the screen as the BIOS teletype would draw it (the
// 80 x 25 text screen in mode 3, white text in the 40 x 25 cells of mode 4).
void ConsoleWrite(const char* text);
void ConsolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A busy loop of `count` empty iterations (the silent gap after a tone).
// Costs the front end's idea of that many iterations of real time.
void EmptyLoop(std::uint32_t count);

}  // namespace platform

namespace dos {

struct Date {
  std::uint16_t year;
  std::uint8_t day;
  std::uint8_t month;
};
Date Today();                 // the local date
std::int64_t CalendarTime();  // seconds since 1970-01-01 00:00:00
int UtcOffsetMinutes();       // the local time's distance east of UTC

// Exit: runs the at-exit handlers in reverse order of registration, then ends
// the program with the status. Never returns.
[[noreturn]] void Exit(int status);
bool AtExit(void (*handler)());

// ---- files -----------------------------------------------------------------
// Names are DOS names: backslashes separate, letter case does not matter
// ("PAK\LOGO1.PCX" finds pak/logo1.pcx), relative to the current directory;
// PAK\ itself may stand for a data folder elsewhere on the host.
// PRN and LPT1 to LPT3 are the default printer, NUL discards.
struct FileHandle;
struct FileCloser {
  void operator()(FileHandle* file) const;
};
using File = std::unique_ptr<FileHandle, FileCloser>;

// Modes as for fopen: "rb", "rt" (CR LF read as LF), "wb", "ab".
// A null File when the name cannot be opened.
File Open(const char* name, const char* mode);
int GetByte(FileHandle* file);  // -1 at end of file or error
std::size_t Read(FileHandle* file, void* buffer, std::size_t bytes);
// Writes all bytes or fails. A failing write to a character device (a
// printer) goes through the critical-error handler first; a failing write to
// a disk file returns the short count.
std::size_t Write(FileHandle* file, const void* buffer, std::size_t bytes);
bool PutByte(FileHandle* file, std::uint8_t byte);
bool Seek(FileHandle* file, long offset);  // from the start
bool AtEnd(FileHandle* file);
bool ReadFailed(FileHandle* file);  // a read met an error, not the end
bool Flush(FileHandle* file);       // to the device or disk
bool SyncToDisk(FileHandle* file);  // Flush plus fsync
bool Close(File& file);             // flush and close; false on error

bool Exists(const char* name);  // access check, mode 0
bool Remove(const char* name);
// Renames in one step, replacing an existing `to` (the host's rename).
bool Rename(const char* from, const char* to);
// Fills the trailing X characters of nameTemplate (in place) so that no file
// of that name exists, and creates the file exclusively, open for binary
// writing. A null File when that fails.
File CreateTemporary(char* nameTemplate);

// ---- files that several programs share ---------------------------------------
// Computers on one shared folder, or windows on one computer, use the same
// data at once. A save takes turns through a lock file beside the data: an
// exclusive POSIX record lock on the whole file, which a school's network
// share carries between computers. The lock file is made when missing and
// never removed. The lock is tried again and again until timeoutMs have
// passed (real time: a waiting program's clock does not move); a null
// SharedLock when it cannot be had. The front end hears of the lock right
// after it is had and right before it is let go.
struct LockHandle;
struct LockReleaser {
  void operator()(LockHandle* lock) const;
};
using SharedLock = std::unique_ptr<LockHandle, LockReleaser>;
SharedLock LockShared(const char* name, int timeoutMs);

// Writes the folder holding `name` to the disk, so that a rename in it lasts.
bool SyncFolderOf(const char* name);
// The regular files matching a pattern whose last part may hold '?' (one
// character) and '*' (any run), letter case ignored, as DOS names with the
// pattern's folder part; sorted.
std::vector<std::string> FindFiles(const char* pattern);
// Whether two DOS names reach one file once resolved on the host (letter
// case, "." and "..", links), and whether a name lies inside a folder.
bool NamesSameFile(const char* name, const char* other);
bool NamesInsideFolder(const char* name, const char* folder);
// Device information (IOCTL): whether a name is a character device, PRN,
// LPT1 to LPT3 and NUL or a device of the host, rather than a file.
bool IsDevice(const char* name);

// ---- critical errors (INT 24h) ---------------------------------------------
enum class CriticalAction { Retry, Fail };
using CriticalErrorHandler = CriticalAction (*)();
void SetCriticalErrorHandler(CriticalErrorHandler handler);
// Raised by the platform when a device operation fails; also for tests.
CriticalAction RaiseCriticalError();

}  // namespace dos

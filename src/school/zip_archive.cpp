/*
 * Reads chosen members out of a zip held in memory. ReadZipMembers has ReadDirectory find the end
 * record and list the central directory, checks every listed name, and only then passes the wanted
 * members to Extract, which unpacks each and compares its check sum. Problems travel as text, with
 * an empty string for success, and the first one met while extracting discards the members already
 * read.
 */
#include "school/zip_archive.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

#include "school/names.h"

namespace school {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndBytes = 22;
constexpr std::size_t kCentralBytes = 46;
constexpr std::size_t kLocalBytes = 30;

// A little-endian view of the zip, which must outlive it because it holds a reference. U16 and U32
// do not check their range, so ask Has first. Has subtracts instead of adding `at` and `count`, so
// a huge offset cannot wrap round and pass.
struct Bytes {
  const std::string& data;
  bool Has(std::size_t at, std::size_t count) const { return at <= data.size() && count <= data.size() - at; }
  std::uint32_t U16(std::size_t at) const {
    return static_cast<unsigned char>(data[at]) | static_cast<unsigned char>(data[at + 1]) << 8;
  }
  std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
};

// One entry as the central directory describes it. The sizes are the zip's own claims, so Extract
// checks them against the data.
struct Member {
  std::string name;
  unsigned method = 0;
  unsigned flags = 0;
  std::uint32_t crc = 0;
  std::size_t packed = 0;
  std::size_t size = 0;
  std::size_t localOffset = 0;
  bool link = false;
};

// The end record may be followed by a comment of up to 0xFFFF bytes, so the search runs backwards
// from the last place the record fits. In a 100-byte file it tries 78 first and 0 last.
std::size_t FindEnd(const Bytes& zip) {
  if (zip.data.size() < kEndBytes) return std::string::npos;
  const std::size_t lowest = zip.data.size() > 0xFFFF + kEndBytes ? zip.data.size() - 0xFFFF - kEndBytes : 0;
  for (std::size_t at = zip.data.size() - kEndBytes + 1; at-- > lowest;) {
    if (zip.U32(at) == kEndSignature) return at;
  }
  return std::string::npos;
}

bool LeavesFolder(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':')) return true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find_first_of("/\\", start);
    // Compares whole path components: "a/../b" is refused, "a..b" is not. Both kinds of slash
    // separate them.
    if (name.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

// "Export/Class.CSV" gives "class.csv"; a folder entry, which ends in a slash, gives "".
std::string BaseName(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  return LowerAscii(slash == std::string::npos ? name : name.substr(slash + 1));
}

// The central directory's members, or a problem.
std::vector<Member> ReadDirectory(const Bytes& zip, std::string& problem) {
  std::vector<Member> members;
  const std::size_t end = FindEnd(zip);
  if (end == std::string::npos) {
    problem = "not a zip file (no end of its directory)";
    return members;
  }
  const std::size_t count = zip.U16(end + 10);
  std::size_t at = zip.U32(end + 16);
  for (std::size_t i = 0; i < count; ++i) {
    if (!zip.Has(at, kCentralBytes) || zip.U32(at) != kCentralSignature) {
      problem = "the zip's directory is damaged";
      return {};
    }
    const std::size_t nameBytes = zip.U16(at + 28);
    // Name, extra field and comment follow the 46 fixed bytes, and their lengths lead to the next
    // entry.
    const std::size_t skip = nameBytes + zip.U16(at + 30) + zip.U16(at + 32);
    if (!zip.Has(at + kCentralBytes, skip)) {
      problem = "the zip's directory is damaged";
      return {};
    }
    Member m;
    m.name = zip.data.substr(at + kCentralBytes, nameBytes);
    m.flags = zip.U16(at + 8);
    m.method = zip.U16(at + 10);
    m.crc = zip.U32(at + 16);
    m.packed = zip.U32(at + 20);
    m.size = zip.U32(at + 24);
    m.localOffset = zip.U32(at + 42);
    // A high byte of 3 means the entry was made on Unix; the upper half of its attributes is then
    // the file mode, where 0xA000 marks a symbolic link.
    m.link = (zip.U16(at + 4) >> 8) == 3 && ((zip.U32(at + 38) >> 16) & 0xF000) == 0xA000;
    members.push_back(std::move(m));
    at += kCentralBytes + skip;
  }
  return members;
}

enum class Inflated { Whole, Damaged, Stopped };

// Inflates a raw deflate stream a window at a time, handing each piece to
// `take`, which stops it by returning false.
template <typename Take>
Inflated InflatePieces(const char* packed, std::size_t packedBytes, Take take) {
  z_stream stream = {};
  // Negative window bits ask zlib for a raw deflate stream, since zip members carry no zlib
  // header.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return Inflated::Damaged;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed));
  stream.avail_in = static_cast<uInt>(std::min<std::size_t>(packedBytes, UINT32_MAX));
  unsigned char window[1 << 16];
  Inflated result = Inflated::Damaged;
  for (;;) {
    stream.next_out = window;
    stream.avail_out = sizeof window;
    const int status = inflate(&stream, Z_NO_FLUSH);
    const std::size_t got = sizeof window - stream.avail_out;
    // Input that runs out before the stream ends gives Z_BUF_ERROR, so a cut-off member leaves
    // here as Damaged instead of looping for ever.
    if (status != Z_OK && status != Z_STREAM_END) break;
    if (!take(reinterpret_cast<const char*>(window), got)) {
      result = Inflated::Stopped;
      break;
    }
    if (status == Z_STREAM_END) {
      result = Inflated::Whole;
      break;
    }
  }
  inflateEnd(&stream);
  return result;
}

// Inflated into at most `limit` bytes: counted first, so that a member
// that would inflate to more costs only the window, then kept.
bool Inflate(const char* packed, std::size_t packedBytes, std::size_t limit, std::string& out, bool& tooBig) {
  std::size_t size = 0;
  const Inflated counted = InflatePieces(packed, packedBytes, [&](const char*, std::size_t got) {
    size += got;
    return size <= limit;
  });
  // Lets Extract tell a member over the limit from a damaged one, as both return false.
  tooBig = counted == Inflated::Stopped;
  if (counted != Inflated::Whole) return false;
  out.clear();
  out.reserve(size);
  return InflatePieces(packed, packedBytes, [&](const char* piece, std::size_t got) {
           out.append(piece, got);
           return true;
         }) == Inflated::Whole;
}

// Returns "" on success, else a problem that begins with the member's name. The size in the
// directory gives an early refusal, but the limit is enforced again on the bytes really produced.
std::string Extract(const Bytes& zip, const Member& m, std::size_t limit, std::string& out) {
  if (m.size > limit) return m.name + " is over the limit of " + std::to_string(limit >> 20) + " MiB";
  if ((m.flags & 1) != 0) return m.name + " is encrypted";
  const std::size_t at = m.localOffset;
  if (!zip.Has(at, kLocalBytes) || zip.U32(at) != kLocalSignature) return m.name + " is damaged";
  // The name and extra lengths come from the local header, because its extra field may differ in
  // length from the central directory's.
  const std::size_t data = at + kLocalBytes + zip.U16(at + 26) + zip.U16(at + 28);
  if (!zip.Has(data, m.packed)) return m.name + " is cut short";
  bool tooBig = false;
  // Stored without compression, so its real length is `packed`, which the check of `size` above
  // did not cover.
  if (m.method == 0) {
    out = zip.data.substr(data, m.packed);
    tooBig = out.size() > limit;
  } else if (m.method != 8) {
    return m.name + " is packed in a way this program does not read";
  } else if (!Inflate(zip.data.data() + data, m.packed, limit, out, tooBig) && !tooBig) {
    return m.name + " is damaged";
  }
  if (tooBig) return m.name + " inflates to over the limit of " + std::to_string(limit >> 20) + " MiB";
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size()));
  return crc == m.crc ? "" : m.name + " is damaged (its check sum differs)";
}

}  // namespace

// Fewer than 4 bytes compare unequal. A zip with no members starts with its end record instead, so
// it gives false.
bool LooksLikeZip(const std::string& bytes) { return bytes.compare(0, 4, "PK\x03\x04", 4) == 0; }

ZipReading ReadZipMembers(const std::string& data, const std::vector<std::string>& wanted, std::size_t limit) {
  ZipReading reading;
  const Bytes zip{data};
  const std::vector<Member> members = ReadDirectory(zip, reading.problem);
  // Runs over every member before the first is inflated, so a bad path refuses the zip even when
  // that member was not asked for. When ReadDirectory reports a problem the list is empty, both
  // loops are passed by, and the problem is returned at the end.
  for (const Member& m : members) {
    if (LeavesFolder(m.name)) reading.problem = "the zip holds " + m.name + ", a path outside its folder";
    if (m.link) reading.problem = "the zip holds " + m.name + ", a link";
    if (!reading.problem.empty()) return {{}, reading.problem};
  }
  for (const Member& m : members) {
    const auto name = std::find_if(wanted.begin(), wanted.end(),
                                   [&](const std::string& w) { return LowerAscii(w) == BaseName(m.name); });
    if (name == wanted.end()) continue;
    // Folders are ignored in matching, so "a/list.csv" and "b/LIST.csv" would both claim the same
    // entry.
    if (reading.members.count(*name) != 0) return {{}, "the zip holds more than one " + *name};
    std::string bytes;
    const std::string problem = Extract(zip, m, limit, bytes);
    if (!problem.empty()) return {{}, "the zip's member " + problem};
    reading.members[*name] = std::move(bytes);
  }
  // A wanted name that the zip lacks is no problem here: it is simply absent from `members`, and
  // the caller has to look.
  return reading;
}

}  // namespace school

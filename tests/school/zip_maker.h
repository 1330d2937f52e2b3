// Zip files made in memory for the tests: members stored or deflated, with
// the size their headers claim and the kind of file they say they are.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zip_maker {

struct Entry {
  std::string name;
  std::string data;           // what the member holds
  std::string packed;         // a deflate stream made elsewhere, instead of data
  std::uint32_t claimed = 0;  // the size the headers give for `packed`
  bool link = false;
};

inline Entry Member(std::string name, std::string data, bool link = false) {
  return {std::move(name), std::move(data), "", 0, link};
}
inline Entry Packed(std::string name, std::string packed, std::uint32_t claimed) {
  return {std::move(name), "", std::move(packed), claimed, false};
}

inline std::string RawDeflate(const std::string& data) {
  z_stream s = {};
  deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&s, data.size()), '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  s.avail_in = static_cast<uInt>(data.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

// A raw deflate stream of `megabytes` MiB of zeros: one megabyte packed
// and flushed whole (so that it refers to nothing before it), repeated,
// then the final block.
inline std::string DeflatedZeros(std::size_t megabytes) {
  z_stream s = {};
  deflateInit2(&s, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  std::string zeros(1 << 20, '\0');
  std::string block(deflateBound(&s, zeros.size()) + 64, '\0');
  s.next_in = reinterpret_cast<Bytef*>(zeros.data());
  s.avail_in = static_cast<uInt>(zeros.size());
  s.next_out = reinterpret_cast<Bytef*>(block.data());
  s.avail_out = static_cast<uInt>(block.size());
  deflate(&s, Z_FULL_FLUSH);
  block.resize(s.total_out);
  char tail[64];
  s.next_out = reinterpret_cast<Bytef*>(tail);
  s.avail_out = sizeof tail;
  deflate(&s, Z_FINISH);
  const std::string end(tail, sizeof tail - s.avail_out);
  deflateEnd(&s);
  std::string out;
  for (std::size_t i = 0; i < megabytes; ++i) out += block;
  return out + end;
}

inline void Put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

inline std::string Make(const std::vector<Entry>& entries) {
  std::string zip;
  std::string directory;
  for (const Entry& e : entries) {
    const bool deflated = !e.packed.empty() || !e.data.empty();
    const std::string packed = !e.packed.empty() ? e.packed : RawDeflate(e.data);
    const std::uint32_t size = !e.packed.empty() ? e.claimed : static_cast<std::uint32_t>(e.data.size());
    const std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
    const std::uint32_t offset = static_cast<std::uint32_t>(zip.size());
    auto common = [&](std::string& out) {
      Put16(out, 20);
      Put16(out, 0);
      Put16(out, deflated ? 8 : 0);
      Put32(out, 0);
      Put32(out, crc);
      Put32(out, static_cast<std::uint32_t>(packed.size()));
      Put32(out, size);
      Put16(out, static_cast<std::uint32_t>(e.name.size()));
      Put16(out, 0);
    };
    Put32(zip, 0x04034b50);
    common(zip);
    zip += e.name + packed;
    Put32(directory, 0x02014b50);
    Put16(directory, 3 << 8 | 20);  // made on Unix
    common(directory);
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put32(directory, (e.link ? 0120777u : 0100644u) << 16);
    Put32(directory, offset);
    directory += e.name;
  }
  const std::uint32_t at = static_cast<std::uint32_t>(zip.size());
  zip += directory;
  Put32(zip, 0x06054b50);
  Put32(zip, 0);
  Put16(zip, static_cast<std::uint32_t>(entries.size()));
  Put16(zip, static_cast<std::uint32_t>(entries.size()));
  Put32(zip, static_cast<std::uint32_t>(directory.size()));
  Put32(zip, at);
  Put16(zip, 0);
  return zip;
}

}  // namespace zip_maker

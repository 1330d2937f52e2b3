#include "formats/pcx_codec.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "formats/mode4_layout.h"
#include "formats/pcx_runs.h"

namespace pcx {
namespace {

constexpr std::uint8_t kManufacturer = 10;
constexpr std::uint8_t kVersion = 5;  // the version that carries a palette
constexpr int kMaxRun = 63;

void PutWord(std::vector<std::uint8_t>& out, std::size_t at, int value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

int GetWord(const std::vector<std::uint8_t>& in, std::size_t at) { return in[at] | (in[at + 1] << 8); }

std::vector<std::uint8_t> Header(int height) {
  std::vector<std::uint8_t> header(kHeaderBytes, 0);
  header[0] = kManufacturer;
  header[1] = kVersion;
  header[2] = 1;          // run-length encoding
  header[3] = 2;          // bits a pixel
  PutWord(header, 4, 0);  // window: xmin, ymin, xmax, ymax
  PutWord(header, 6, 0);
  PutWord(header, 8, kWidth - 1);
  PutWord(header, 10, height - 1);
  PutWord(header, 12, kWidth);  // resolution of the screen it was made on
  PutWord(header, 14, kPageRows);
  // The 16-colour palette field: entries 0 to 3 are the four colours of the
  // screen as RGB, which is how today's readers colour a 2-bit picture. Read
  // as a CGA picture's palette bits, the same bytes say black background
  // (high nibble of byte 16) and colour palette 1, cyan/magenta/white (bits
  // 7 and 6 of byte 19).
  for (int v = 0; v < 4; ++v) {
    header[16 + v * 3] = mode4_layout::kPalette[v].red;
    header[16 + v * 3 + 1] = mode4_layout::kPalette[v].green;
    header[16 + v * 3 + 2] = mode4_layout::kPalette[v].blue;
  }
  header[65] = 1;  // planes
  PutWord(header, 66, kBytesPerLine);
  PutWord(header, 68, 1);       // palette information: colour
  PutWord(header, 70, kWidth);  // screen size
  PutWord(header, 72, kPageRows);
  return header;
}

}  // namespace

Rows PackPixels(const std::vector<std::uint8_t>& pixels, int height) {
  Rows rows;
  rows.height = std::max(height, 0);
  rows.bytes.assign(static_cast<std::size_t>(rows.height) * kBytesPerLine, 0);
  const std::size_t count = std::min(pixels.size(), static_cast<std::size_t>(rows.height) * kWidth);
  mode4_layout::PackIndices(pixels.data(), count, rows.bytes.data());
  return rows;
}

std::vector<std::uint8_t> UnpackPixels(const Rows& rows) {
  std::vector<std::uint8_t> pixels(rows.bytes.size() * mode4_layout::kPixelsPerByte);
  mode4_layout::UnpackBytes(rows.bytes.data(), rows.bytes.size(), pixels.data());
  return pixels;
}

Rows RowsFromPage(const std::uint8_t* page) {
  Rows rows;
  rows.height = kPageRows;
  rows.bytes.resize(static_cast<std::size_t>(kPageRows) * kBytesPerLine);
  for (int y = 0; y < kPageRows; ++y)
    std::copy_n(page + mode4_layout::RowOffset(y), kBytesPerLine, rows.bytes.begin() + y * kBytesPerLine);
  return rows;
}

std::vector<std::uint8_t> PageFromRows(const Rows& rows) {
  std::vector<std::uint8_t> page(kPageBytes, 0);
  const int height = std::min({rows.height, kPageRows, static_cast<int>(rows.bytes.size() / kBytesPerLine)});
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.bytes.begin() + y * kBytesPerLine, kBytesPerLine, page.data() + mode4_layout::RowOffset(y));
  return page;
}

std::vector<std::uint8_t> Encode(const Rows& rows) {
  std::vector<std::uint8_t> out = Header(rows.height);
  for (int y = 0; y < rows.height; ++y) {
    const std::uint8_t* line = rows.bytes.data() + static_cast<std::size_t>(y) * kBytesPerLine;
    int x = 0;
    while (x < kBytesPerLine) {
      int run = 1;
      while (x + run < kBytesPerLine && run < kMaxRun && line[x + run] == line[x]) ++run;
      // A lone byte goes out as itself unless its top bits would read as a run.
      if (run > 1 || (line[x] & kRunFlag) == kRunFlag) out.push_back(static_cast<std::uint8_t>(kRunFlag | run));
      out.push_back(line[x]);
      x += run;
    }
  }
  return out;
}

bool Decode(const std::vector<std::uint8_t>& file, Rows& rows, std::string& error) {
  rows = Rows{};
  if (file.size() < static_cast<std::size_t>(kHeaderBytes)) {
    error = "shorter than the 128-byte header";
    return false;
  }
  if (file[0] != kManufacturer) {
    error = "not a ZSoft file (first byte is not 10)";
    return false;
  }
  if (file[2] != 1 || file[3] != 2 || file[65] != 1 || GetWord(file, 66) != kBytesPerLine) {
    error = "not a run-length encoded picture of 2 bits a pixel, one plane, 80 bytes a line";
    return false;
  }
  const int xMin = GetWord(file, 4), yMin = GetWord(file, 6), xMax = GetWord(file, 8), yMax = GetWord(file, 10);
  if (xMax - xMin + 1 != kWidth || yMax < yMin) {
    error = "window is not 320 pixels wide";
    return false;
  }
  const int height = yMax - yMin + 1;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(height) * kBytesPerLine);
  std::size_t at = kHeaderBytes;
  const RunsRead read = ReadRuns([&] { return at < file.size() ? file[at++] : -1; }, bytes.data(), bytes.size());
  // A tool refuses a picture whose data stops short.
  if (read.endedInRun) {
    error = "picture data ends inside a run";
    return false;
  }
  if (read.filled < bytes.size()) {
    error = "picture data ends after " + std::to_string(read.filled / kBytesPerLine) + " of " + std::to_string(height) +
            " rows";
    return false;
  }
  rows.height = height;
  rows.bytes = std::move(bytes);
  return true;
}

namespace {
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  bytes.clear();
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = path + ": cannot open for reading";
    return false;
  }
  std::uint8_t buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  if (std::ferror(file.get())) {
    error = path + ": read error";
    return false;
  }
  return true;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = path + ": cannot open for writing";
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  // Closing flushes: a full disk shows up here, so the close is checked too.
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed) error = path + ": write error";
  return written && closed;
}

}  // namespace pcx

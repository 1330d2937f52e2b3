// Fuzz target for the PCX decoder: any bytes at all, decoded as LoadPcx
// decodes a file, must stay inside their 16384-byte page and leave the gaps
// after each bank's 8000 bytes untouched.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/pcx_decode.h"

namespace {

struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at;
  static int Next(void* self) {
    auto* b = static_cast<Bytes*>(self);
    return b->at < b->size ? b->data[b->at++] : -1;
  }
};

constexpr std::uint8_t kUntouched = 0xA5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || data[0] != gfx::kPcxManufacturer) return 0;
  std::vector<std::uint8_t> page(16384, kUntouched);  // exactly a page: the sanitizer guards its ends
  Bytes source{data, size, gfx::kPcxHeaderBytes};
  gfx::DecodePcxRuns(page.data(), Bytes::Next, &source);
  for (std::size_t gap : {std::size_t{8000}, std::size_t{16192}})
    for (std::size_t i = gap; i < gap + 192; ++i)
      if (page[i] != kUntouched) __builtin_trap();
  return 0;
}

// ZSoft PCX pictures, decoded straight into a page.
#include <cstdio>

#include "graphics/graphics.h"
#include "graphics/page_access.h"
#include "graphics/pcx_decode.h"
#include "platform/machine.h"

namespace gfx {

void DecodePcxRuns(std::uint8_t* page, NextByte next, void* source) {
  int row = 0;
  long position = rowOffset[0];
  long end = position + 80;
  auto store = [&](std::uint8_t value) {
    page[position++] = value;
    if (position == end && ++row < 200) {
      position = rowOffset[row];
      end = position + 80;
    }
  };
  while (row < 200) {
    const std::uint8_t b = static_cast<std::uint8_t>(next(source));
    if ((b & 0xC0) == 0xC0) {
      const int count = b & 0x3F;
      const std::uint8_t value = static_cast<std::uint8_t>(next(source));
      for (int i = 0; i < count && row < 200; ++i) store(value);
    } else {
      store(b);
    }
  }
}

namespace {
int NextFileByte(void* file) { return dos::GetByte(static_cast<dos::FileHandle*>(file)); }
}  // namespace

int LoadPcx(std::uint8_t page, const char* path) {
  dos::File file = dos::Open(path, "rb");
  if (!file) {
    platform::ConsolePrintf("\nCan't find %s.\n", path);
    return 0;
  }
  if (dos::GetByte(file.get()) != kPcxManufacturer) {
    platform::ConsolePrintf("\n%s is not a valid ZSoft file.\n", path);
    return 0;
  }
  std::uint8_t* buffer = detail::PageBuffer(page);
  if (!buffer) return 0;
  if (!dos::Seek(file.get(), kPcxHeaderBytes)) {
    // Shorter than its header: nothing but the end of the data follows.
    struct End {
      static int Next(void*) { return -1; }
    };
    DecodePcxRuns(buffer, End::Next, nullptr);
    return 1;
  }
  DecodePcxRuns(buffer, NextFileByte, file.get());
  return 1;
}

int LoadPicture(std::uint8_t page, const char* name) {
  char path[80];
  std::snprintf(path, sizeof path, "pak\\%s", name);
  return LoadPcx(page, path);
}

}  // namespace gfx

// ZSoft PCX pictures, decoded straight into a page.
#include <cstdio>

#include "graphics/graphics.h"
#include "graphics/page_access.h"
#include "graphics/pcx_decode.h"
#include "platform/machine.h"

namespace gfx {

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

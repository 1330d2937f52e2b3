#include <cstring>

#include "instructions/info_layout.h"
#include "instructions/instructions.h"

namespace instructions {

namespace {
char (&carry)[kLineBuffer] = state.carry;
bool& haveCarry = state.haveCarry;
bool& continuation = state.continuation;

// buffer holds a whole line's kLineColumns characters and one more belongs
// to it: keep the part inside the box before its last blank, carry the rest
// (and next) over.
void BreakLine(char* buffer, char next) {
  int cut = kBoxColumns;
  while (cut > 0 && buffer[cut] != ' ') --cut;
  int restFrom = cut + 1;
  if (cut == 0) {  // one long word: break it where the box ends
    cut = kBoxColumns;
    restFrom = kBoxColumns;
  }
  int length = 0;
  for (int i = restFrom; i < kLineColumns; ++i) carry[length++] = buffer[i];
  carry[length++] = next;
  carry[length] = '\0';
  buffer[cut] = '\0';
  haveCarry = true;
}
}  // namespace

bool IsContinuation() { return continuation; }

bool ReadInfoLine(char* buffer, dos::FileHandle* file) {
  std::memset(buffer, 0, kLineBuffer);
  int length = 0;
  continuation = haveCarry;
  if (haveCarry) {
    length = static_cast<int>(std::strlen(carry));
    std::memcpy(buffer, carry, static_cast<std::size_t>(length));
    haveCarry = false;
  } else if (dos::AtEnd(file)) {
    return false;
  }
  for (;;) {
    const int ch = dos::GetByte(file);
    if (ch < 0) return false;
    if (ch == '\n') return true;
    if (ch == '"') continue;
    if (length < kLineColumns) {
      buffer[length++] = static_cast<char>(ch);
      continue;
    }
    BreakLine(buffer, static_cast<char>(ch));
    return true;
  }
}

}  // namespace instructions

// Waits for one key, prompts on the bottom row, and word entry.
#include <cstring>

#include "graphics/graphics.h"
#include "input/input.h"
#include "platform/machine.h"

namespace input {
namespace {

// Waits for keys and turns them into a single answer or a typed word. The prompts open a box, drop
// keys typed ahead, wait in GetKey and close the box again, while EnterText runs its own loop with
// a blinking cursor. Reads equal to kNoKey are skipped; otherwise the low byte is the character.
constexpr std::uint16_t kNoKey = 0xFFFF;

bool Allowed(const char* allowed, char ch) {
  if (!*allowed) return true;
  // strchr also finds the terminating zero, so a key whose character is 0 passes only when the
  // list is empty.
  return ch != 0 && std::strchr(allowed, ch) != nullptr;
}

// Box and prompt on the bottom row (rows 22 to 24 when framed); the prompt
// drawn in textStyle, the box by style.
char Prompt(float column, const char* prompt, const char* allowed, std::int16_t style, int framed,
            std::int16_t textStyle) {
  // A negative style sets the high byte, which gets the box filled instead of cleared: -3 becomes
  // 259, high byte 1 and frame style 3.
  const auto boxStyle = static_cast<std::int16_t>(style >= 0 ? style : -style + 256);
  gfx::PopupWindow* window =
      gfx::OpenPromptBox(24 - 2 * framed, 24, column, static_cast<int>(std::strlen(prompt)), boxStyle, framed);
  DiscardKeys();
  gfx::PutText(static_cast<std::uint8_t>(24 - framed), column, textStyle, prompt);
  const char key = GetKey(allowed);
  gfx::CloseWindow(window);
  return key;
}

}  // namespace

void DiscardKeys() {
  while (platform::KeyAvailable()) platform::ReadKey();
}

// The BIOS read does the waiting; keys typed behind the one read are dropped.
char GetKey(const char* allowed) {
  for (;;) {
    const std::uint16_t key = platform::ReadKey();
    DiscardKeys();
    if (key == kNoKey) continue;
    const char ch = static_cast<char>(key & 0xFF);
    if (Allowed(allowed, ch)) return ch;
  }
}

char PromptKey(float column, const char* prompt, const char* allowed, std::int16_t style, int framed) {
  return Prompt(column, prompt, allowed, style, framed, style);
}

char PromptKeyInverse(float column, const char* prompt, const char* allowed, std::int16_t style, int framed) {
  return Prompt(column, prompt, allowed, style, framed, -3);
}

// The buffer needs maxLength + 1 bytes for the terminator, and maxLength must be at least 1, since
// Enter is ignored while the word is empty.
void EnterText(std::uint8_t row, std::uint8_t pixelOffset, std::uint8_t column, const char* prompt, char* buffer,
               int maxLength) {
  gfx::PutTextAtPixel(row, pixelOffset, column, 3, prompt);
  const int start = column + static_cast<int>(std::strlen(prompt));
  const int y = 8 * row + pixelOffset;
  auto cellX = [start](int n) { return static_cast<std::int16_t>(8 * (start + n)); };
  DiscardKeys();
  int n = 0;
  for (;;) {
    ShowCursor(cellX(n), static_cast<std::int16_t>(y + 8));
    std::uint16_t key;
    while ((key = platform::ReadKey()) == kNoKey) {}
    const char ch = static_cast<char>(key & 0xFF);
    if (ch == '\b') {
      if (n == 0) continue;
      HideCursor(0);
      --n;
      // buffer[n] still holds the letter being taken back, so XORing the same glyph over it wipes
      // the cell.
      gfx::XorGlyph(static_cast<std::uint8_t>(buffer[n]), cellX(n), static_cast<std::uint8_t>(y), 2);
    } else if (ch == '\r') {
      if (n == 0) continue;
      HideCursor(0);
      buffer[n] = '\0';
      return;
    } else if (((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) && n < maxLength) {
      buffer[n] = ch;
      // The blink stops before the glyph is drawn; the next pass shows the cursor one cell on.
      HideCursor(0);
      gfx::PutGlyph(static_cast<std::uint8_t>(ch), cellX(n), static_cast<std::uint8_t>(y), 2);
      ++n;
    }
  }
}

}  // namespace input

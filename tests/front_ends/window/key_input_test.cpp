// The window's keys on the machine: what the layout typed, and the keys the
// tutor reads by name, arrive in the BIOS buffer as a US PC keyboard would
// put them there (scan code << 8 | ASCII).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "front_ends/window/key_input.h"
#include "platform/machine.h"
#include "test_machine.h"

namespace {

// Every key waiting in the BIOS buffer, in order.
std::vector<std::uint16_t> Buffered() {
  std::vector<std::uint16_t> keys;
  while (platform::KeyAvailable()) keys.push_back(platform::ReadKey());
  return keys;
}

SDL_KeyboardEvent Key(SDL_Keycode sym, bool pressed, SDL_Keymod mod = KMOD_NONE) {
  SDL_KeyboardEvent key{};
  key.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
  key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  key.keysym.sym = sym;
  key.keysym.mod = static_cast<Uint16>(mod);
  return key;
}

struct TextCase {
  const char* text;
  std::vector<std::uint16_t> keys;
};

TEST(WindowKeys, TextArrivesAsTheUsKeyboardWouldTypeIt) {
  const TextCase cases[] = {
      {"y", {0x1579}},
      {"Y", {0x1559}},  // Shift around it, so the BIOS sees a capital
      {"5", {0x0635}},
      {"?", {0x353F}},  // a shifted symbol
      {" ", {0x3920}},
      {"Hi!", {0x2348, 0x1769, 0x0221}},
      {"Ab", {0x1E41, 0x3062}},  // Shift let go again after the capital
      {"\xC3\xA4", {}},          // a letter with no key on the US keyboard
      {"a\xC3\xA4z", {0x1E61, 0x2C7A}},
  };
  for (const TextCase& c : cases) {
    test_support::TestMachine machine;
    sdl_window::TypeText(c.text);
    EXPECT_EQ(Buffered(), c.keys) << "text \"" << c.text << "\"";
  }
}

TEST(WindowKeys, NamedKeysArriveByTheirScanCodeAndOthersAreLeftToText) {
  struct NamedCase {
    SDL_Keycode sym;
    bool named;
    std::uint16_t key;
  };
  const NamedCase cases[] = {
      {SDLK_RETURN, true, 0x1C0D},    {SDLK_KP_ENTER, true, 0x1C0D}, {SDLK_ESCAPE, true, 0x011B},
      {SDLK_BACKSPACE, true, 0x0E08}, {SDLK_F5, true, 0x3F00},       {SDLK_a, false, 0},
      {SDLK_SPACE, false, 0},
  };
  for (const NamedCase& c : cases) {
    test_support::TestMachine machine;
    EXPECT_EQ(sdl_window::TypeNamedKey(Key(c.sym, true)), c.named) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(sdl_window::TypeNamedKey(Key(c.sym, false)), c.named) << SDL_GetKeyName(c.sym);
    std::vector<std::uint16_t> expected;
    if (c.named) expected.push_back(c.key);
    EXPECT_EQ(Buffered(), expected) << SDL_GetKeyName(c.sym) << ": one key for a press and its release";
  }
}

}  // namespace

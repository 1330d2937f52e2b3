/*
 * Turns SDL key events and text into scan codes for the machine, named keys through a table and
 * characters one by one. Both functions report whether they typed anything, so the caller knows if
 * the machine's input changed.
 */
#include "front_ends/window/key_input.h"

#include <cstdint>

#include "platform/machine_control.h"
#include "platform/scan_codes.h"

namespace sdl_window {

namespace {

struct NamedKey {
  SDL_Keycode key;
  std::uint8_t make;
};

constexpr NamedKey kNamedKeys[] = {
    {SDLK_RETURN, 0x1C}, {SDLK_KP_ENTER, 0x1C}, {SDLK_ESCAPE, 0x01}, {SDLK_BACKSPACE, 0x0E}, {SDLK_TAB, 0x0F},
    {SDLK_F1, 0x3B},     {SDLK_F2, 0x3C},       {SDLK_F3, 0x3D},     {SDLK_F4, 0x3E},        {SDLK_F5, 0x3F},
    {SDLK_F6, 0x40},     {SDLK_F7, 0x41},       {SDLK_F8, 0x42},     {SDLK_F9, 0x43},        {SDLK_F10, 0x44},
};

}  // namespace

bool TypeNamedKey(const SDL_KeyboardEvent& key) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.key != key.keysym.sym) continue;
    // The break code is the make code with the break bit added: Enter is 0x1C down and 0x9C up.
    platform::TypeScanCode(key.type == SDL_KEYDOWN ? named.make
                                                   : static_cast<std::uint8_t>(named.make | platform::kBreakBit));
    return true;
  }
  return false;
}

bool TypeText(const char* text) {
  bool typed = false;
  for (const char* p = text; *p != '\0'; ++p) {
    // Bytes of a multi-byte character are never ASCII, so they fall out here.
    if (static_cast<unsigned char>(*p) >= 0x80) continue;
    // The call stands left of the || so that it runs for every character; the other way round,
    // typing would stop after the first success.
    typed = platform::TypeCharacter(*p) || typed;
  }
  return typed;
}

}  // namespace sdl_window

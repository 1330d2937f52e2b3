// The Latin letters a pupil's name may hold, each as the plain letters the
// tutor's keyboard types: the base letter of every accented letter (what a
// canonical decomposition leaves once its marks are dropped), and the few
// letters that are spelt out. Marks, punctuation and other scripts type
// nothing.
#include <cstddef>
#include <string_view>

#include "school/names.h"

namespace school {

namespace {

// A base letter per code point from `first`, '-' for none; '?' is spelt out
// in kSpeltOut.
struct LetterBlock {
  char32_t first;
  std::string_view letters;
};

constexpr LetterBlock kBlocks[] = {
    {0x00C0, "AAAAAA?CEEEEIIIIDNOOOOO-OUUUUY??AAAAAA?CEEEEIIIIDNOOOOO-OUUUUY?Y"},
    {0x0100,
     "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIII??JJKKKLLLLLLLLLLNNNNNNNNNOOOOOO??RRRRRRSSSSSSSSTTTTTTUUUUUUUU"
     "UUUUWWYYYZZZZZZS"},
    {0x01CD, "AAIIOOUUUUUUUUUU"},
    {0x0218, "SSTT"},
    {0x1EA0, "AAAAAAAAAAAAAAAAAAAAAAAAEEEEEEEEEEEEEEEEIIIIOOOOOOOOOOOOOOOOOOOOOOOOUUUUUUUUUUUUUUYYYYYYYY"},
};

struct SpeltOut {
  char32_t codePoint;
  const char* letters;
};

constexpr SpeltOut kSpeltOut[] = {
    {0x00C6, "AE"}, {0x00E6, "AE"},  {0x00DE, "TH"},  {0x00FE, "TH"}, {0x00DF, "SS"}, {0x1E9E, "SS"},
    {0x0132, "IJ"}, {0x0133, "IJ"},  {0x0152, "OE"},  {0x0153, "OE"}, {0xFB00, "FF"}, {0xFB01, "FI"},
    {0xFB02, "FL"}, {0xFB03, "FFI"}, {0xFB04, "FFL"}, {0xFB06, "ST"},
};

// Every letter of A to Z as a string of its own.
constexpr char kAlphabet[] = "A\0B\0C\0D\0E\0F\0G\0H\0I\0J\0K\0L\0M\0N\0O\0P\0Q\0R\0S\0T\0U\0V\0W\0X\0Y\0Z";

const char* Letter(char upper) { return &kAlphabet[2 * (upper - 'A')]; }

const char* FromBlocks(char32_t c) {
  for (const LetterBlock& block : kBlocks) {
    if (c < block.first || c >= block.first + block.letters.size()) continue;
    const char letter = block.letters[c - block.first];
    if (letter == '-') return "";
    if (letter != '?') return Letter(letter);
    for (const SpeltOut& spelt : kSpeltOut) {
      if (spelt.codePoint == c) return spelt.letters;
    }
  }
  return nullptr;
}

}  // namespace

const char* LatinLetters(char32_t c) {
  if (c >= U'A' && c <= U'Z') return Letter(static_cast<char>(c));
  if (c >= U'a' && c <= U'z') return Letter(static_cast<char>(c - U'a' + U'A'));
  // The full-width forms of a Far Eastern keyboard.
  if (c >= 0xFF21 && c <= 0xFF3A) return Letter(static_cast<char>('A' + (c - 0xFF21)));
  if (c >= 0xFF41 && c <= 0xFF5A) return Letter(static_cast<char>('A' + (c - 0xFF41)));
  if (const char* letters = FromBlocks(c)) return letters;
  for (const SpeltOut& spelt : kSpeltOut) {
    if (spelt.codePoint == c) return spelt.letters;
  }
  return "";
}

}  // namespace school

/*
 * Draws what a lesson shows the pupil and reads the replies: titles, wrapped or personalised text,
 * prompts and number entry. Positions are given in character cells or in pixels, eight to a cell,
 * while box widths count two to a column. A typed number goes from ReadNumber through AskNumberAt,
 * which keeps a bottom note open meanwhile, to practice_history. The note is held in the shared
 * lessons state, one at a time, so OpenBottomNote closes an earlier one first.
 */
#include "lessons/engine/dialogue.h"

#include <cstdio>
#include <cstring>

#include "base/random.h"
#include "graphics/graphics.h"
#include "input/input.h"
#include "lessons/engine/lesson_selection.h"
#include "lessons/engine/practice_history.h"
#include "records/student_record.h"

namespace lessons {

const char kKeepNoteOpen[] = "\x01";

namespace {
gfx::PopupWindow*& bottomNote = state.bottomNote;

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

void DrawLessonTitle() {
  int length = static_cast<int>(std::strlen(topicTitle));
  int category = static_cast<int>(std::strlen(categoryTitle));
  if (category > length) length = category;
  // Both boxes are centred on the longer title: for 20 characters the cleared box is 22 columns
  // wide, passed as 44, and starts at (40 - 22) * 4 = 72 pixels, column 9.
  gfx::ClearBox(static_cast<std::uint8_t>((length + 2) * 2), 20, static_cast<std::int16_t>((40 - (length + 2)) * 4), 0);
  gfx::FillBox(static_cast<std::uint8_t>((length + 1) * 2), 16, static_cast<std::int16_t>((40 - (length + 1)) * 4), 0);
  gfx::PutText(0, 20, -3, categoryTitle);
  gfx::PutText(1, 20, -3, topicTitle);
}

// Each further piece stands 12 pixels lower, yet the result is the row passed in, not the last one
// reached.
int PutWrapped(std::uint8_t row, std::int16_t style, const char* text) {
  if (std::strlen(text) < 28) {
    gfx::PutTextAt(row, 6, style, text);
    return row;
  }
  char line[32];
  const char* rest = text;
  for (int offset = 0;; offset += 12) {
    if (*rest == ' ') ++rest;
    std::size_t left = std::strlen(rest);
    if (left <= 28) {
      gfx::PutTextAtPixel(row, static_cast<std::uint8_t>(offset), 6, style, rest);
      return row;
    }
    // Searches back for a blank, which the next round skips, or for a place just after '/' or '-',
    // which stays on this line. The cut ends up at least 1, so each round shortens rest.
    std::size_t cut = 27;
    while (cut > 0 && !(rest[cut] == ' ' || rest[cut - 1] == '/' || rest[cut - 1] == '-')) --cut;
    if (cut == 0) cut = 27;  // a word longer than the line is broken where it stands
    std::snprintf(line, sizeof line, "%.*s", static_cast<int>(cut), rest);
    gfx::PutTextAtPixel(row, static_cast<std::uint8_t>(offset), 6, style, line);
    rest += cut;
  }
}

// About half the calls, and every empty text, go out without the name. Otherwise the last
// character decides: "Your answer is:" becomes "Ann, your answer is:" and "Right!" becomes "Right,
// Ann!". The text must end in punctuation, because that character gives way to a comma and is put
// after the name.
void SayWithName(std::uint8_t row, int column, std::int16_t style, const char* text) {
  const float centre = static_cast<float>(column);
  if (2 * base::Random() / base::kRandomMax == 0 || text[0] == '\0') {
    gfx::PutText(row, centre, style, text);
    return;
  }
  const std::size_t m = std::strlen(text);
  const std::size_t n = strnlen(records::state.pupilFirstName, sizeof records::state.pupilFirstName);
  const char* name = records::state.pupilFirstName;
  const char last = text[m - 1];
  char changed[40];  // the text with its first letter lowered, or its last made a comma
  std::snprintf(changed, sizeof changed, "%s", text);
  if (last == ':') {
    if (changed[0] != 'I') changed[0] = LowerCase(changed[0]);
  } else {
    changed[m < sizeof changed ? m - 1 : sizeof changed - 2] = ',';
  }
  char line[64];
  // Joining adds two characters, so 26 makes a line of 28. Anything longer also takes the row
  // above, so row must not be 0.
  if (n + m <= 26) {
    if (last == ':')
      std::snprintf(line, sizeof line, "%.*s, %s", static_cast<int>(n), name, changed);
    else
      std::snprintf(line, sizeof line, "%s %.*s%c", changed, static_cast<int>(n), name, last);
    gfx::PutText(row, centre, style, line);
    return;
  }
  const std::uint8_t above = static_cast<std::uint8_t>(row - 1);
  if (last == ':') {
    std::snprintf(line, sizeof line, "%.*s,", static_cast<int>(n), name);
    gfx::PutText(above, centre, style, line);
    gfx::PutText(row, centre, style, changed);
  } else {
    gfx::PutText(above, centre, style, changed);
    std::snprintf(line, sizeof line, "%.*s%c", static_cast<int>(n), name, last);
    gfx::PutText(row, centre, style, line);
  }
}

int Praise(std::uint8_t row, const char* text, int show) {
  input::ChimeRight();
  if (show) SayWithName(row, 20, 1, text);
  return 1;
}

void PressAnyKey(std::uint8_t row) {
  input::DiscardKeys();
  gfx::PutText(21, 20, 2, " Press any Key ");
  input::GetKey("");
  // Clears from row down to the prompt's own row 21: row 10 gives 12 rows, 96 pixels. row must be
  // below 22.
  gfx::ClearBox(60, static_cast<std::uint16_t>((22 - row) * 8), 40, static_cast<std::uint8_t>(row * 8));
}

char AskShowMe(float column) {
  return UpperCase(input::PromptKeyInverse(column, " Shall I show you this one? Y/N ", "YyNn", -1, 1));
}

char BottomPrompt(const char* text, const char* keys) {
  gfx::PopupWindow* window = gfx::OpenWindow(22, 0, 24, 39, 3);
  input::DiscardKeys();
  gfx::PutText(23, 20, 1, text);
  char key = input::GetKey(keys);
  gfx::CloseWindow(window);
  return key;
}

char OpenBottomNote(const char* text, const char* keys) {
  CloseBottomNote();  // one note at a time: a forgotten one would keep its slot
  bottomNote = gfx::OpenWindow(22, 0, 24, 39, 257);
  input::DiscardKeys();
  gfx::PutText(23, 20, -1, text);
  // The note stays up and 0 comes back; the caller closes it with CloseBottomNote.
  if (std::strcmp(keys, kKeepNoteOpen) == 0) return 0;
  char key = input::GetKey(keys);
  CloseBottomNote();
  return key;
}

void CloseBottomNote() {
  if (bottomNote == nullptr) return;
  gfx::CloseWindow(bottomNote);
  bottomNote = nullptr;
}

// Returns only on Enter with at least one digit typed, so there is no empty or cancelled result.
// Digits past maxLength are ignored.
std::int32_t ReadNumber(std::uint8_t row, std::uint8_t column, int maxLength) {
  char digits[16];
  if (maxLength > static_cast<int>(sizeof digits) - 1) maxLength = sizeof digits - 1;
  input::DiscardKeys();
  int i = 0;
  for (;;) {
    const std::uint8_t y = static_cast<std::uint8_t>(row * 8);
    input::ShowCursor(static_cast<std::int16_t>((column + i) * 8), static_cast<std::int16_t>((row + 1) * 8));
    std::uint16_t key;
    while ((key = platform::ReadKey()) == 0xFFFF) {
      // not a key: the wait goes on, the cursor blinking where it is
    }
    const char ch = static_cast<char>(key & 0xFF);
    if (ch == 8) {
      if (i > 0) {
        input::HideCursor(0);
        --i;
        // Drawing the same glyph again with XOR takes it off the screen.
        gfx::XorGlyph(static_cast<std::uint8_t>(digits[i]), static_cast<std::int16_t>((column + i) * 8), y, 2);
      }
    } else if (ch == 13) {
      if (i > 0) {
        input::HideCursor(0);
        std::int32_t value = 0;
        for (int k = 0; k < i; ++k) value = value * 10 + (digits[k] - '0');
        return value;
      }
    } else if (ch >= '0' && ch <= '9' && i < maxLength) {
      digits[i] = ch;
      input::HideCursor(0);
      gfx::PutGlyph(static_cast<std::uint8_t>(ch), static_cast<std::int16_t>((column + i) * 8), y, 2);
      ++i;
    }
  }
}

std::int32_t AskNumberAt(std::uint8_t row, const char* prompt, std::uint8_t fieldRow, std::uint8_t fieldColumn) {
  gfx::PutTextAt(row, 6, 3, prompt);
  OpenBottomNote("Press ENTER when done", kKeepNoteOpen);
  std::int32_t value = ReadNumber(fieldRow, fieldColumn, 3);
  CloseBottomNote();
  // The history finds the part by words in the prompt, such as "numerator", so rewording a prompt
  // can lose its entry.
  practice_history::NoteEntry(prompt, value);
  return value;
}

std::int32_t AskNumber(std::uint8_t row, const char* prompt) {
  // The field starts right after the prompt, which begins at column 6: 17 characters put it at
  // column 23.
  return AskNumberAt(row, prompt, row, static_cast<std::uint8_t>(6 + std::strlen(prompt)));
}

void ClearEntryRow(std::uint8_t row) { gfx::ClearBox(60, 8, 40, static_cast<std::uint8_t>(row * 8)); }

void ClearField(std::uint8_t row, std::uint8_t column, int places) {
  gfx::ClearBox(static_cast<std::uint8_t>(places * 2), 8, static_cast<std::int16_t>(column * 8),
                static_cast<std::uint8_t>(row * 8));
}

void PutPadded(std::uint8_t row, int column, std::int16_t style, const char* text) {
  char padded[40];
  // Up to 37 characters fit between the blanks; a longer text loses its end.
  std::snprintf(padded, sizeof padded, " %s ", text);
  gfx::PutText(row, static_cast<float>(column), style, padded);
}

}  // namespace lessons

// The routines through which every lesson topic talks to the pupil.
#pragma once

#include <cstdint>

namespace lessons {

void DrawLessonTitle();
int PutWrapped(std::uint8_t row, std::int16_t style, const char* text);
void SayWithName(std::uint8_t row, int column, std::int16_t style, const char* text);
int Praise(std::uint8_t row, const char* text, int show);
void PressAnyKey(std::uint8_t row);
char AskShowMe(float column);
char BottomPrompt(const char* text, const char* keys);
char OpenBottomNote(const char* text, const char* keys);
void CloseBottomNote();
std::int32_t ReadNumber(std::uint8_t row, std::uint8_t column, int maxLength);
std::int32_t AskNumber(std::uint8_t row, const char* prompt);
std::int32_t AskNumberAt(std::uint8_t row, const char* prompt, std::uint8_t fieldRow, std::uint8_t fieldColumn);
void PutPadded(std::uint8_t row, int column, std::int16_t style, const char* text);
// A correction never stands beside what the pupil typed: the row of the
// prompt and its entry, inside the lesson frame, or one entry's field, is
// cleared before the correction is drawn there.
void ClearEntryRow(std::uint8_t row);
void ClearField(std::uint8_t row, std::uint8_t column, int places);

// The key set that leaves the bottom note open.
extern const char kKeepNoteOpen[];

}  // namespace lessons

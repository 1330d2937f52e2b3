/*
 * Runs one lesson routine in process on a scripted machine and reads its screens back as
 * transcript lines, which the other functions search. Run takes a snapshot at each blocking key
 * read and once more when the routine returns, then parses the collected text into screens, so the
 * queries have something to answer only after Run. The text queries cut each T line into cells and
 * work in columns, with the style line below it read cell for cell. Pixel, Ink and StrokePixels
 * use the image of the last graphics screen instead.
 */
#include "lesson_desk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "front_ends/shared/glyph_sheet.h"
#include "graphics/graphics.h"
#include "lessons/engine/dialogue.h"
#include "platform/machine.h"
#include "platform/machine_control.h"
#include "records/student_record.h"
#include "run_headless.h"
#include "shell/shell.h"
#include "test_machine.h"

namespace topics_test {

namespace {

// The characters of a T line between its bars, one string per cell (the
// frame and sign glyphs read back as several bytes).
std::vector<std::string> Cells(const std::string& line) {
  // The outermost bars are used, so a bar within the text stays a cell of its own. A line with
  // fewer than two bars gives no cells.
  std::vector<std::string> cells;
  const auto open = line.find('|');
  const auto close = line.rfind('|');
  if (open == std::string::npos || close <= open) return cells;
  for (std::size_t i = open + 1; i < close;) {
    // In UTF-8 a byte of the form 10xxxxxx continues a character, so the bytes C2 BD, for example,
    // become one cell and the index stays a screen column.
    std::size_t length = 1;
    while (i + length < close && (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80) ++length;
    cells.push_back(line.substr(i, length));
    i += length;
  }
  return cells;
}

struct Found {
  double left;  // in columns, the phase included
  char style;
};

// Every place on the row where the text stands, with its style.
std::vector<Found> Places(const test_support::TranscriptScreen& screen, const std::string& text, int row) {
  std::vector<Found> found;
  // Wrapping the text in bars sends it through the same cutting as the line, so the two compare
  // cell by cell and not byte by byte.
  const std::vector<std::string> wanted = Cells("|" + text + "|");
  for (std::size_t i = 0; i < screen.lines.size(); ++i) {
    const std::string& line = screen.lines[i];
    // T lines carry the pixel row in three digits and text rows are 8 pixels high: row 5 is found
    // as "T 040".
    if (line.rfind("T ", 0) != 0 || std::stoi(line.substr(2, 3)) != row * 8) continue;
    // The digit after the row is the shift to the right in eighths of a column.
    const int phase = line[6] - '0';
    const std::vector<std::string> cells = Cells(line);
    // The style line follows its T line and is cut the same way, so one index serves both. Without
    // a following line the style reads as a blank.
    const std::vector<std::string> styles =
        i + 1 < screen.lines.size() ? Cells(screen.lines[i + 1]) : std::vector<std::string>{};
    // The sum on the left avoids subtracting unsigned sizes, which would wrap round when the text
    // is longer than the row.
    for (std::size_t at = 0; at + wanted.size() <= cells.size(); ++at) {
      if (!std::equal(wanted.begin(), wanted.end(), cells.begin() + static_cast<long>(at))) continue;
      // A match must not be part of a longer number or word.
      const bool before = at > 0 && cells[at - 1] != " ";
      // Only a blank or the end of the row may adjoin a match: "7" is not found in "17" or in
      // "7/9".
      const bool after = at + wanted.size() < cells.size() && cells[at + wanted.size()] != " ";
      if (before || after) continue;
      // The style of the first glyph read (blanks have none).
      std::size_t first = at;
      while (first < at + wanted.size() && wanted[first - at] == " ") ++first;
      const char style = first < styles.size() ? styles[first][0] : ' ';
      // Cell 22 on a line of phase 4 stands at column 22.5.
      found.push_back({static_cast<double>(at) + phase / 8.0, style});
    }
  }
  return found;
}

}  // namespace

LessonDesk::LessonDesk(std::string keys) : keys_(std::move(keys)) {}

int LessonDesk::Run(lessons::LessonModule& module, const std::function<int()>& routine) {
  test_support::TestMachine machine(keys_);
  std::error_code ec;
  std::filesystem::copy(test_support::BuildPakPath(), machine.Pak(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                        ec);
  // Start-up only asks that a printer description be there.
  bool printer = false;
  // Names are compared in lower case, so the file counts however its name is written, also where
  // the file system tells cases apart.
  for (const auto& entry : std::filesystem::directory_iterator(machine.Pak(), ec)) {
    std::string name = entry.path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    printer = printer || name == "printer.pd";
  }
  if (!printer) machine.WriteFile("PAK/printer.pd", std::string(449, '\0'));

  std::string error;
  const screen_reader::Reader reader =
      runner::LoadGlyphSheetFile((test_support::BuildPakPath() / "font.pcx").string(), error);
  std::string transcript;
  int count = 0;
  // A desk can be run again: the ticks, the result and the counter start afresh here, and the
  // screens are replaced at the end.
  ticks_.clear();
  // Each call adds one tick and one screen, which keeps Ticks() and Screens() in step. The
  // transcript heading has a fixed tick of 0; the real clock goes into ticks_ alone.
  auto snapshot = [&] {
    ticks_.push_back(machine.Front().Ticks());
    transcript += "=== screen " + std::to_string(++count) + " tick 0\n" + reader.Lines(platform::RenderScreen());
  };
  machine.Front().OnBlockingRead(snapshot);
  // Stays -1 unless the routine returns, since the assignment below is not reached when the keys
  // run out first.
  right_ = -1;
  tried_ = 0;
  const int status = machine.Run([&] {
    shell::StartUp();
    // SaidIn looks for this very name, so the two must change together.
    std::snprintf(records::state.pupilFirstName, sizeof records::state.pupilFirstName, "Ann");
    gfx::LoadPicture(1, "read_car.pcx");
    // The module counts straight into this desk, which is where Tried() reads.
    module.triedCounter = &tried_;
    module.problemIndex = 0;
    gfx::CopyPage(1, 0);
    lessons::DrawLessonTitle();
    gfx::DrawBox(2, 4, 22, 35, 3);
    right_ = routine();
    // No key wait marks the return of the routine, so its final screen has to be taken by hand.
    snapshot();
  });
  // The module belongs to the caller and may outlive the desk; it must not keep a pointer to
  // tried_.
  module.triedCounter = nullptr;
  // The snapshot refers to local variables of Run, so it must be unhooked before they go.
  machine.Front().OnBlockingRead(nullptr);
  // Taken before the screen is restored below, so that Pixel and Ink see what the lesson drew.
  lastScreen_ = platform::RenderLastGraphicsScreen();
  // Keys that ran out leave the tutor where it waited: give back what it holds.
  if (!machine.Front().ProgramEndedItself()) shell::RestoreScreenAtExit();
  screens_ = test_support::Screens(transcript);
  return status;
}

lessons::Problem MakeProblem(int w1, int a1, int d1, int w2, int a2, int d2) {
  // Braces refuse to narrow an int to 16 bits without a cast. The values must fit in 16 bits.
  auto n = [](int value) { return static_cast<std::int16_t>(value); };
  return {{n(w1), {n(a1), n(d1)}}, {n(w2), {n(a2), n(d2)}}};
}

bool LessonDesk::Said(const std::string& text) const { return SaidIn(screens_, text); }

std::string LessonDesk::Text() const {
  std::string text;
  for (const auto& screen : screens_) text += test_support::ScreenText(screen);
  return text;
}

// Tries the text as it stands, then the form with the name, chosen by the last character: "Find
// the sum:" becomes "Ann, find the sum:" and "Nice work!" becomes "Nice work, Ann!". The text must
// not be empty, as its first and last characters are read.
bool SaidIn(const std::vector<test_support::TranscriptScreen>& screens, const std::string& text) {
  if (test_support::ShowsText(screens, text)) return true;
  const char last = text.back();
  const std::string named = last == ':'
                                ? "Ann, " + std::string(1, static_cast<char>(std::tolower(text[0]))) + text.substr(1)
                                : text.substr(0, text.size() - 1) + ", Ann" + last;
  return test_support::ShowsText(screens, named);
}

bool CentredAt(const test_support::TranscriptScreen& screen, const std::string& text, int row, float column,
               char style) {
  // Length counts cells, so a text of 4 cells found at column 10.5 is centred on 12.5. The
  // tolerance of 0.01 is far below the smallest shift, an eighth of a column.
  const double length = static_cast<double>(Cells("|" + text + "|").size());
  for (const Found& f : Places(screen, text, row))
    if (std::fabs(f.left + length / 2 - column) < 0.01 && (style == 0 || f.style == style)) return true;
  return false;
}

bool StartsAt(const test_support::TranscriptScreen& screen, const std::string& text, int row, int column, char style) {
  for (const Found& f : Places(screen, text, row))
    if (std::fabs(f.left - column) < 0.01 && (style == 0 || f.style == style)) return true;
  return false;
}

std::vector<int> NumbersOnRow(const test_support::TranscriptScreen& screen, int row) {
  // Several T lines can belong to one row, each with its own phase. Numbers are kept with their
  // column and sorted afterwards, so the order is that of the screen and not of the lines.
  std::vector<std::pair<double, int>> numbers;
  for (const std::string& line : screen.lines) {
    if (line.rfind("T ", 0) != 0 || std::stoi(line.substr(2, 3)) != row * 8) continue;
    const int phase = line[6] - '0';
    const std::vector<std::string> cells = Cells(line);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // A number starts at a digit with no digit to its left; otherwise 12 would be read as 12 and
      // again as 2. Signs are not read.
      if (!std::isdigit(static_cast<unsigned char>(cells[i][0])) || (i > 0 && std::isdigit(cells[i - 1][0]))) continue;
      int value = 0;
      for (std::size_t k = i; k < cells.size() && std::isdigit(static_cast<unsigned char>(cells[k][0])); ++k)
        value = value * 10 + (cells[k][0] - '0');
      numbers.emplace_back(static_cast<double>(i) + phase / 8.0, value);
    }
  }
  std::sort(numbers.begin(), numbers.end());
  std::vector<int> values;
  for (const auto& n : numbers) values.push_back(n.second);
  return values;
}

// The ends may come in either order. The box reaches two pixels past the right end for the
// thickness: from x 10 to 20 on one row it covers 13 pixels.
int StrokePixels(const LessonDesk& desk, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
    for (int x = std::min(x1, x2); x <= std::max(x1, x2) + 2; ++x) count += desk.Pixel(x, y) == 2;
  return count;
}

// Both corners are included and must be in order, or the count is 0. Points off the screen read as
// -1 and do not count as ink.
int LessonDesk::Ink(int x1, int y1, int x2, int y2) const {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += Pixel(x, y) > 0;
  return count;
}

// Gives -1, which is no colour, for a point outside 320 by 200 or when the image is not 320 wide.
int LessonDesk::Pixel(int x, int y) const {
  if (lastScreen_.width != 320 || x < 0 || x >= 320 || y < 0 || y >= 200) return -1;
  return lastScreen_.Row(y)[x];
}

}  // namespace topics_test

/*
 * Keeps the first day of the school's term in a one-line file. ReadTermStart accepts a line only
 * if it passes IsDay, but WriteTermStart stores the text as given, so a caller checks it with
 * IsDay first.
 */
#include "school/term_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "school/folder_directory.h"

namespace school {

std::string TermStartPath(const std::string& schoolDir) { return schoolDir + "/" + kSchoolFolder + "/term-start"; }

bool IsDay(const std::string& text) {
  int year = 0, month = 0, day = 0;
  char end = 0;
  // The %c catches a stray last character: "2024-09-1x" converts four items instead of three and
  // is refused.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) != 3)
    return false;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // 2024-02-29 passes, while 2023-02-29 is held to 28 days and fails.
  return year >= 1980 && month >= 1 && month <= 12 && day >= 1 && day <= (month == 2 && !leap ? 28 : kDays[month - 1]);
}

bool ReadTermStart(const std::string& schoolDir, std::string& day) {
  std::ifstream file(TermStartPath(schoolDir));
  return std::getline(file, day) && IsDay(day);
}

bool WriteTermStart(const std::string& schoolDir, const std::string& day) {
  const std::string path = TermStartPath(schoolDir), temporary = path + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::string line = day + "\n";
  bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  // fsync and close stand left of the && so that they run even after a failed write; the old file
  // is replaced only when all three succeeded.
  written = ::fsync(fd) == 0 && written;
  written = ::close(fd) == 0 && written;
  if (written && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace school

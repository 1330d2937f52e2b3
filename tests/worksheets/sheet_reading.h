// Reading problems back off a printed sheet: each problem is three lines,
// numerators over its number and signs over denominators, side by side.
#pragma once

#include <cctype>
#include <string>
#include <vector>

namespace sheet_reading {

struct Number {
  std::size_t column;
  int value;
  bool numbersAProblem;  // followed by "." on the middle line
};

inline std::vector<Number> NumbersIn(const std::string& line) {
  std::vector<Number> numbers;
  for (std::size_t at = 0; at < line.size();) {
    if (!std::isdigit(static_cast<unsigned char>(line[at]))) {
      ++at;
      continue;
    }
    std::size_t start = at;
    int value = 0;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])))
      value = value * 10 + (line[at++] - '0');
    numbers.push_back({start, value, at < line.size() && line[at] == '.'});
  }
  return numbers;
}

// One problem as printed: its number, the numbers above, beside and below
// the bars (left to right).
struct Problem {
  int number = 0;
  std::vector<int> top;
  std::vector<int> middle;  // wholes and the answer's whole, not the problem number
  std::vector<int> bottom;
};

// A row of problems from its three lines. Every number belongs to the
// problem whose number stands at or before its column.
inline std::vector<Problem> ReadRow(const std::string& top, const std::string& middle, const std::string& bottom) {
  std::vector<Problem> problems;
  std::vector<std::size_t> starts;
  for (const Number& n : NumbersIn(middle)) {
    if (!n.numbersAProblem) continue;
    Problem p;
    p.number = n.value;
    problems.push_back(p);
    starts.push_back(n.column);
  }
  auto owner = [&starts](std::size_t column) -> int {
    int found = -1;
    for (std::size_t i = 0; i < starts.size(); ++i) {
      if (starts[i] <= column) found = static_cast<int>(i);
    }
    return found;
  };
  auto take = [&](const std::string& line, std::vector<int> Problem::*into, bool skipNumbers) {
    for (const Number& n : NumbersIn(line)) {
      if (skipNumbers && n.numbersAProblem) continue;
      int i = owner(n.column);
      if (i >= 0) (problems[i].*into).push_back(n.value);
    }
  };
  take(top, &Problem::top, false);
  take(middle, &Problem::middle, true);
  take(bottom, &Problem::bottom, false);
  return problems;
}

}  // namespace sheet_reading

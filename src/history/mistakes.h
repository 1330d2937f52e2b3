// What a wrong answer to a fraction problem most likely came from: the
// answer is compared with what each mistake would have given, in the order
// of kMistakes, and the first that matches names it.
#pragma once

#include <string>

namespace history {

// A mixed numeral; a plain fraction has whole 0, a whole number num 0.
struct Numeral {
  long long whole = 0, num = 0, den = 1;
};

struct FractionProblem {
  Numeral first;
  char op = '+';  // '+' or '-'
  Numeral second;
};

inline constexpr const char* kMistakes[] = {"denominators-added", "not-reduced", "reduced-wrongly",
                                            "no-carry",           "no-borrow",   "wrong-common-denominator",
                                            "whole-wrong",        "other"};

// The name of the mistake behind a wrong answer (never called for a right one).
const char* NameMistake(const FractionProblem& problem, const Numeral& answer);

// The problem as the history writes it: "3/8+1/8", "2 1/4-1 3/4", "3-1/4".
std::string ProblemText(const FractionProblem& problem);
// An answer as typed: "4/16", "2 1/4", "3".
std::string NumeralText(const Numeral& numeral);

}  // namespace history

#include "history/mistakes.h"

#include <numeric>

namespace history {
namespace {

// An exact value: n / d with d > 0.
struct Rational {
  long long n = 0, d = 1;
};

bool Same(Rational a, Rational b) { return a.n * b.d == b.n * a.d; }

Rational Of(const Numeral& x) { return {x.whole * x.den + x.num, x.den}; }
Rational FractionOf(const Numeral& x) { return {x.num, x.den}; }

Rational Combine(Rational a, char op, Rational b) {
  return {op == '+' ? a.n * b.d + b.n * a.d : a.n * b.d - b.n * a.d, a.d * b.d};
}

// The correct answer over the problem's common denominator, before any
// reducing or carrying: whole, numerator, denominator.
struct Worked {
  long long lcd, wholes, numerator;  // numerator may be negative or >= lcd
};

Worked Work(const FractionProblem& p) {
  const long long d1 = p.first.num ? p.first.den : 1, d2 = p.second.num ? p.second.den : 1;
  const long long lcd = std::lcm(d1, d2);
  const long long c1 = p.first.num * (lcd / d1), c2 = p.second.num * (lcd / d2);
  const long long wholes = p.op == '+' ? p.first.whole + p.second.whole : p.first.whole - p.second.whole;
  return {lcd, wholes, p.op == '+' ? c1 + c2 : c1 - c2};
}

bool DenominatorsAdded(const FractionProblem& p, const Numeral& a) {
  if (!p.first.num || !p.second.num) return false;
  const long long den = p.op == '+' ? p.first.den + p.second.den : p.first.den - p.second.den;
  if (den <= 0) return false;
  const long long num = p.op == '+' ? p.first.num + p.second.num : p.first.num - p.second.num;
  const long long wholes = p.op == '+' ? p.first.whole + p.second.whole : p.first.whole - p.second.whole;
  return Same(Of(a), {wholes * den + num, den});
}

bool NotReduced(Rational right, const Numeral& a) {
  return Same(Of(a), right) && a.num > 0 && a.num < a.den && std::gcd(a.num, a.den) > 1;
}

// Top and bottom of the unreduced fraction divided by different numbers,
// or only one of them divided.
bool ReducedWrongly(const Worked& w, const Numeral& a) {
  if (w.numerator <= 0 || w.numerator >= w.lcd || std::gcd(w.numerator, w.lcd) == 1) return false;
  if (a.num <= 0 || a.whole != w.wholes) return false;
  if (w.numerator % a.num != 0 || w.lcd % a.den != 0) return false;
  return w.numerator / a.num != w.lcd / a.den;
}

bool NoCarry(const FractionProblem& p, const Worked& w, Rational right, const Numeral& a) {
  if (p.op != '+' || w.numerator < w.lcd) return false;
  if (Same(Of(a), right) && a.num >= a.den) return true;
  // The carried one left out of the wholes.
  return a.whole == w.wholes && Same(FractionOf(a), {w.numerator - w.lcd, w.lcd});
}

bool NoBorrow(const FractionProblem& p, const Worked& w, Rational right, const Numeral& a) {
  if (p.op != '-' || w.numerator >= 0) return false;
  // The smaller numerator taken from the larger, or the borrowed one not
  // taken from the wholes.
  if (a.whole == w.wholes && Same(FractionOf(a), {-w.numerator, w.lcd})) return true;
  return Same(Of(a), {right.n + right.d, right.d});
}

bool WrongCommonDenominator(const FractionProblem& p, const Worked& w, const Numeral& a) {
  if (!p.first.num || !p.second.num || p.first.den == p.second.den || a.num <= 0) return false;
  const long long n1 = p.first.num, n2 = p.second.num, d1 = p.first.den, d2 = p.second.den;
  const auto with = [&](long long x, long long y) { return p.op == '+' ? x + y : x - y; };
  // Numerators left unscaled, or only one of them scaled.
  const Rational guesses[] = {{with(n1, n2), w.lcd},
                              {with(n1, n2), d1 * d2},
                              {with(n1 * (w.lcd / d1), n2), w.lcd},
                              {with(n1, n2 * (w.lcd / d2)), w.lcd}};
  for (const Rational& guess : guesses)
    if (guess.n > 0 && Same(FractionOf(a), guess)) return true;
  // A denominator that is no common one, nor the right answer's own.
  const long long rightDen = w.lcd / std::gcd(w.numerator < 0 ? -w.numerator : w.numerator, w.lcd);
  return (a.den % d1 != 0 || a.den % d2 != 0) && a.den != rightDen;
}

bool WholeWrong(Rational right, const Numeral& a) {
  const long long wholes = right.n / right.d;
  return a.whole != wholes && Same(FractionOf(a), {right.n - wholes * right.d, right.d});
}

}  // namespace

const char* NameMistake(const FractionProblem& p, const Numeral& a) {
  const Rational right = Combine(Of(p.first), p.op, Of(p.second));
  const Worked w = Work(p);
  if (a.den <= 0) return "other";
  if (DenominatorsAdded(p, a)) return kMistakes[0];
  if (NotReduced(right, a)) return kMistakes[1];
  if (ReducedWrongly(w, a)) return kMistakes[2];
  if (NoCarry(p, w, right, a)) return kMistakes[3];
  if (NoBorrow(p, w, right, a)) return kMistakes[4];
  if (WrongCommonDenominator(p, w, a)) return kMistakes[5];
  if (WholeWrong(right, a)) return kMistakes[6];
  return kMistakes[7];
}

std::string NumeralText(const Numeral& x) {
  if (!x.num) return std::to_string(x.whole);
  std::string fraction = std::to_string(x.num) + "/" + std::to_string(x.den);
  return x.whole ? std::to_string(x.whole) + " " + fraction : fraction;
}

std::string ProblemText(const FractionProblem& p) { return NumeralText(p.first) + p.op + NumeralText(p.second); }

}  // namespace history

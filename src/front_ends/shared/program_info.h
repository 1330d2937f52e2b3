// What every program of the tutor answers to --help and --version, and how
// it turns down a command line it cannot use: GNU's way, so that a person, a
// package's scripts and help2man-minded tools all find what they expect.
#pragma once

#include <initializer_list>
#include <string>

namespace program_info {

// The status of a program that could not do its work, and of a command
// line that cannot be used.
constexpr int kStatusFailure = 1;
constexpr int kStatusUsage = 2;

// The project's version, "1.0.0".
const char* Version();

// "PROGRAM (Calcuvane Fractions) 1.0.0" on standard output.
void PrintVersion(const char* program);

// How every program says what went wrong or what it does instead: one line
// on standard error, "PROGRAM: WHAT".
void Report(const char* program, const std::string& what);
// Report(program, why), and the status the program ends with.
int Fail(const char* program, const std::string& why, int status = kStatusFailure);

// One line on standard error, "PROGRAM: WHY (try 'PROGRAM --help')"; returns kStatusUsage.
int RefuseUsage(const char* program, const std::string& why);

// The pieces of a help text, in turn, on standard output.
void PrintText(std::initializer_list<const char*> pieces);

// For a program whose other arguments are words and file names: --help
// (printHelp) or --version answered when either is anywhere on the command
// line, the first of them counting, and status 0; else an argument that
// looks like an option but is not one of `known` (a list ending in nullptr)
// refused, and status 2. True when the program is done with `status`.
bool EndsAtOptions(int argc, const char* const* argv, const char* program, void (*printHelp)(),
                   const char* const* known, int& status);

}  // namespace program_info

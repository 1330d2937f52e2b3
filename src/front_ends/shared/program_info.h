// What every program of the tutor answers to --help and --version, and how
// it turns down a command line it cannot use: GNU's way, so that a person, a
// package's scripts and help2man-minded tools all find what they expect.
#pragma once

#include <string>

namespace program_info {

// The status of a command line that cannot be used.
constexpr int kStatusUsage = 2;

// The project's version, "1.0.0".
const char* Version();

// "PROGRAM (Calcuvane Fractions) 1.0.0" on standard output.
void PrintVersion(const char* program);

// One line on standard error, "PROGRAM: WHY (try 'PROGRAM --help')"; returns kStatusUsage.
int RefuseUsage(const char* program, const std::string& why);

// For a program whose other arguments are words and file names: --help
// (printHelp) or --version answered when either is anywhere on the command
// line, the first of them counting. True when one was.
bool AnsweredHelpOrVersion(int argc, const char* const* argv, const char* program, void (*printHelp)());

// An argument that looks like an option but is not one of `known` (a list
// ending in nullptr); nullptr when there is none.
const char* UnknownOption(int argc, const char* const* argv, const char* const* known);

}  // namespace program_info

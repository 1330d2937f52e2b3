// A host file the runner writes its evidence into, closed when it goes.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace runner {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OutputFile = std::unique_ptr<std::FILE, FileCloser>;

// Creates or truncates path for writing; null when it cannot.
inline OutputFile CreateOutput(const std::string& path) { return OutputFile(std::fopen(path.c_str(), "wb")); }

}  // namespace runner

// Reading a PDF back as text with poppler's tools, for comparing it with
// what was printed.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace pdf_text {

// What a command writes on its standard output; empty if it cannot run.
inline std::string Output(const std::string& command) {
  std::string out;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

inline bool ToolsInstalled() {
  return !Output("command -v pdftotext").empty() && !Output("command -v pdfinfo").empty();
}

inline std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The words of the PDF's text, in reading order.
inline std::vector<std::string> WordsOf(const std::string& pdfPath) {
  return Words(Output("pdftotext -layout '" + pdfPath + "' -"));
}

// Its number of pages; 0 when it cannot be read.
inline int Pages(const std::string& pdfPath) {
  std::vector<std::string> info = Words(Output("pdfinfo '" + pdfPath + "'"));
  for (std::size_t i = 0; i + 1 < info.size(); ++i) {
    if (info[i] == "Pages:") return std::stoi(info[i + 1]);
  }
  return 0;
}

}  // namespace pdf_text

#include "history_lines.h"

#include <cstdio>

namespace server_test {

std::string At(std::time_t moment) { return history::FormatTime(moment, 0); }

history::Line LineOf(std::time_t when, const char* last, const char* first, int topic, history::Kind kind) {
  history::Line line;
  line.time = At(when);
  line.last = last;
  line.first = first;
  line.topic = topic;
  line.kind = kind;
  return line;
}

std::string Answer(std::time_t when, const char* last, const char* first, int topic, const char* problem,
                   const char* typed, const char* mistake) {
  history::Line line = LineOf(when, last, first, topic, history::Kind::Answer);
  line.problem = problem;
  line.answer = typed;
  line.right = !*mistake;
  line.mistake = mistake;
  return history::FormatLine(line);
}

std::string Practice(std::time_t when, const char* last, const char* first, int topic, int tried, int correct) {
  history::Line line = LineOf(when, last, first, topic, history::Kind::Practice);
  line.tried = tried;
  line.correct = correct;
  line.percent = tried ? correct * 100 / tried : 0;
  return history::FormatLine(line);
}

std::string OutputOf(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
    ::pclose(pipe);
  }
  return out;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace server_test

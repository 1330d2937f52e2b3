// set-term START: the day "this term" begins on the teachers' dashboards.
#include <cstdio>

#include "front_ends/school_tool/tool.h"
#include "school/term_start.h"

namespace school_tool {

int SetTerm(Tool& tool) {
  const std::string& day = tool.call.words[0];
  // The class servers read the term from a school folder.
  if (tool.call.schoolDir.empty())
    return Fail(kBadInput, "set-term keeps the term in a school folder: give --school DIR");
  if (!school::IsDay(day)) return Fail(kBadInput, "the term's start " + day + " is not a day YYYY-MM-DD");
  if (!school::WriteTermStart(tool.call.schoolDir, day))
    return Fail(kCannot, school::TermStartPath(tool.call.schoolDir) + " cannot be written");
  std::printf("the term starts on %s\n", day.c_str());
  return kDone;
}

}  // namespace school_tool

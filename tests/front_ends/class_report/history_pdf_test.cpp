// The class report's PDF from a class folder whose tutors kept a history:
// after the table, a page naming who needs help and why, and the topics
// passed per week; a bad history read past, the page saying so.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "child_program.h"
#include "formats/student_records.h"
#include "run_headless.h"

namespace {

// Gathers the command's standard output until it closes. The exit status is not looked at, and a
// pipe that cannot be opened gives an empty string, so callers judge by the text alone.
std::string OutputOf(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
    ::pclose(pipe);
  }
  return out;
}

// One pupil as raw record bytes, with the topics all zero. snprintf cuts a name too long for its
// field and still ends it with a zero.
std::string Record(const char* first, const char* last) {
  records::StudentRecord record = {};
  std::snprintf(record.firstName, sizeof record.firstName, "%s", first);
  std::snprintf(record.lastName, sizeof record.lastName, "%s", last);
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// Counts back from the present, so the lines are recent whenever the test runs. gmtime_r gives UTC
// in any local time zone, which is what the fixed +00:00 states.
std::string DaysAgo(int days) {
  const std::time_t when = std::time(nullptr) - days * 86400;
  std::tm parts{};
  gmtime_r(&when, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+00:00", &parts);
  return text;
}

TEST(ClassReportHistory, ThePdfNamesWhoNeedsHelpAndPlotsThePassesPerWeek) {
  test_support::TutorDirectory folder, evidence;
  folder.WriteFile("studat.dat", Record("Ann", "LEE") + Record("Bo", "KIM") + Record("Cy", "NEW"));
  // Ann's two Practices score 50 and 60, both under 80; Bo's 90 passes; Cy has a record but no
  // line. The last two lines are bad in different ways: one has five fields where the heading has
  // twelve, the other breaks off inside its kind with no line end. Together they are the 2 lines
  // reported below.
  folder.WriteFile("history.csv",
                   "time,last_name,first_name,topic,kind,problem,answer,right,mistake,tried,correct,percent\n" +
                       DaysAgo(3) + ",LEE,Ann,1,practice,,,,,10,5,50\n" + DaysAgo(2) +
                       ",LEE,Ann,1,practice,,,,,10,6,60\n" + DaysAgo(1) + ",KIM,Bo,0,practice,,,,,10,9,90\n" +
                       "a,line,of,another,width\n" + DaysAgo(1) + ",KIM,Bo,0,answ");
  const std::filesystem::path pdf = evidence.Path() / "class.pdf";
  ASSERT_EQ(
      test_support::ChildProgram({CALCUVANE_REPORT_PATH, "--records", folder.Path().string(), "--pdf", pdf}).Wait(), 0);
  const std::string text = OutputOf("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
  EXPECT_NE(text.find("Needs help"), std::string::npos) << text;
  EXPECT_NE(text.find("LEE, Ann: under 80 twice running in Adding Unlike Fractions"), std::string::npos) << text;
  EXPECT_NE(text.find("NEW, Cy: not started"), std::string::npos) << text;
  EXPECT_EQ(text.find("KIM, Bo:"), std::string::npos) << "Bo passed yesterday";
  EXPECT_NE(text.find("Topics passed per week"), std::string::npos);
  EXPECT_NE(text.find("2 lines could not be read"), std::string::npos) << text;
  // The w ends the broken-off answ; completing or trimming that line would change the last byte.
  EXPECT_EQ(test_support::ReadHostFile(folder.Path() / "history.csv").back(), 'w') << "a reader never rewrites";
}

TEST(ClassReportHistory, WithoutAHistoryThePdfIsTheTableAlone) {
  test_support::TutorDirectory folder, evidence;
  folder.WriteFile("studat.dat", Record("Ann", "LEE"));
  const std::filesystem::path pdf = evidence.Path() / "class.pdf";
  ASSERT_EQ(
      test_support::ChildProgram({CALCUVANE_REPORT_PATH, "--records", folder.Path().string(), "--pdf", pdf}).Wait(), 0);
  EXPECT_EQ(OutputOf("pdftotext '" + pdf.string() + "' - 2>/dev/null").find("Needs help"), std::string::npos);
}

}  // namespace

// A computer with no print queue at all: PRN makes a PDF of each job in the
// tutor's folder, named by the machine's date and time and never over an
// earlier one, and the runner says where on its standard error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pdf_text.h"
#include "printed_pages.h"
#include "run_headless.h"

namespace {

// No scheduler answers: the spooler is asked on a socket that is not there.
class NoPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* server = std::getenv("CUPS_SERVER")) former_ = server;
    ::setenv("CUPS_SERVER", "/nonexistent-calcuvane/cups.sock", 1);
  }
  void TearDown() override {
    if (former_.empty()) {
      ::unsetenv("CUPS_SERVER");
    } else {
      ::setenv("CUPS_SERVER", former_.c_str(), 1);
    }
  }

 private:
  std::string former_;
};

const char kStart[] = "2026-03-02 14:37:30";

// What one activity printed on paper, at ten characters an inch.
std::string OnPaper(const std::string& keys) {
  test_support::TutorDirectory dir;
  printed_pages::UseDescription(dir, printed_pages::kFileDescription);
  auto run = test_support::RunHeadless(dir.Path(), {"--keys", keys, "--start", kStart});
  EXPECT_EQ(run.status, 0) << run.output;
  return dir.ReadFile("PRINTOUT.TXT");
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

TEST_F(NoPrinter, EachJobBecomesAPdfNamedByDateAndTime) {
  // The shipped description: plain text to PRN. A worksheet, then a report.
  test_support::TutorDirectory dir;
  auto run = test_support::RunHeadless(dir.Path(),
                                       {"--keys", "4A1{enter}xC3Ann{enter}Lee{enter}{enter}x5y", "--start", kStart});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.transcript.find("not responding"), std::string::npos);
  EXPECT_EQ(Count(run.transcript, "All done!"), 2u);

  const std::string worksheet = (dir.Path() / "printout-2026-03-02-1437.pdf").string();
  const std::string report = (dir.Path() / "printout-2026-03-02-1437-2.pdf").string();
  for (const std::string& path : {worksheet, report}) {
    EXPECT_EQ(Count(run.output, "the pages are in " + path + "\n"), 1u) << run.output;
    EXPECT_EQ(test_support::ReadHostFile(path).rfind("%PDF-", 0), 0u) << path << " is no PDF";
  }

  if (!pdf_text::ToolsInstalled()) GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
  EXPECT_EQ(pdf_text::Pages(worksheet), 2);
  EXPECT_EQ(pdf_text::WordsOf(worksheet), pdf_text::Words(OnPaper("4A1{enter}xC5y")));
  EXPECT_EQ(pdf_text::Pages(report), 1);
  EXPECT_EQ(pdf_text::WordsOf(report), pdf_text::Words(OnPaper("3Ann{enter}Lee{enter}{enter}x5y")));
}

}  // namespace

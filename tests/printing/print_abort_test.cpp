// A printer that refuses: the pupil keeps trying or gives up, and the next
// print run prints again.
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "printer_fixture.h"
#include "printing/printing.h"

namespace printing_test {
namespace {

// Answers as a pupil would: so many retries, then N (which sets the abort
// flag, as the tutor's own box does).
int askedTimes = 0;
int retriesWanted = 0;
dos::CriticalAction ScriptedPupil() {
  ++askedTimes;
  if (askedTimes <= retriesWanted) return dos::CriticalAction::Retry;
  printing::printAborted = 1;
  return dos::CriticalAction::Fail;
}

class RefusingPrinter : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    askedTimes = 0;
    retriesWanted = 2;
    dos::SetCriticalErrorHandler(ScriptedPupil);
  }
};

TEST_F(RefusingPrinter, KeepsTryingTheRefusedByteThenGivesUpForGood) {
  Describe("unitsPerInch 10\ndeviceName \"/dev/full\"\nfont \"F\" 10 \"\"\n");
  ASSERT_EQ(Open(), 0);
  printing::PrintCentredLine(printing::kMarginEdge, printing::kMarginEdge, "HELLO");
  EXPECT_EQ(askedTimes, 3);  // Y, Y, N for the first byte
  EXPECT_NE(printing::printAborted, 0);
  // Every routine returns at once now, without asking again.
  printing::PrintNewLines(5);
  printing::PrintFormFeed();
  printing::PrintString("more");
  printing::ClosePrinterJob();
  EXPECT_EQ(askedTimes, 3);
}

TEST_F(RefusingPrinter, TheNextJobAfterGivingUpPrintsInFull) {
  Describe("unitsPerInch 10\ndeviceName \"/dev/full\"\nfont \"F\" 10 \"\"\n");
  ASSERT_EQ(Open(), 0);
  printing::PrintChar('A');
  EXPECT_EQ(askedTimes, 3);
  printing::AbandonPrinterJobs();
  printing::printAborted = 0;
  askedTimes = 0;
  Describe(kPlainDescription);
  ASSERT_EQ(Open(), 0);
  printing::PrintCentredLine(printing::kMarginEdge, printing::kMarginEdge, "AGAIN");
  printing::ClosePrinterJob();
  EXPECT_EQ(askedTimes, 0);
  EXPECT_EQ(Printed(), std::string(37, ' ') + "AGAIN\n\r");
}

TEST_F(RefusingPrinter, AbandonedJobsLeaveRoomForNewOnes) {
  Describe(kPlainDescription);
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(Open(), -1);
  printing::AbandonPrinterJobs();
  EXPECT_EQ(printing::openJobCount, 0);
  EXPECT_EQ(Open(), 0);
}

// A job left open after giving up is dropped by the next open, not handed
// to its printer: its PDF pages are never made.
TEST_F(RefusingPrinter, AJobLeftOpenIsDroppedByTheNextOpen) {
  Describe("unitsPerInch 10\ndeviceName \"TORN.PDF\"\nfont \"F\" 10 \"\"\n");
  ASSERT_EQ(Open(), 0);
  printing::PrintCentredLine(printing::kMarginEdge, printing::kMarginEdge, "HALF");
  Describe(kPlainDescription);
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(machine.ReadFile("TORN.PDF"), "");
  EXPECT_EQ(askedTimes, 0);
}

// A plain file as the printer on a disk that fills up: the pupil is asked
// as for a refusing printer, not told "All done!", and giving up ends the job.
TEST_F(RefusingPrinter, AFullDiskAsksAsAPrinterDoes) {
  retriesWanted = 0;
  Describe(kPlainDescription);
  ASSERT_EQ(Open(), 0);
  struct rlimit before;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  void (*formerSignal)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  small.rlim_cur = 64;  // the disk is full after 64 bytes
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  printing::PrintCentredLine(printing::kMarginEdge, printing::kMarginEdge, std::string(70, 'x').c_str());
  printing::ClosePrinterJob();
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, formerSignal);
  EXPECT_EQ(askedTimes, 1);
  EXPECT_NE(printing::printAborted, 0);
}

}  // namespace
}  // namespace printing_test

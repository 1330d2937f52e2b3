// calcuvane-class-report [--records DIR] [--csv FILE | --pdf FILE]: the
// whole class without a server, from the class folder's "studat.dat" (read
// in turn with the tutors' saves): as text on standard output, as CSV (the
// class server's columns) or as a PDF page.
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "front_ends/class_report/class_report.h"
#include "front_ends/shared/program_info.h"
#include "records/folder_records.h"

namespace {

constexpr char kProgram[] = "calcuvane-class-report";
// The null at the end marks where the list stops, as no count is passed with it.
const char* const kOptionNames[] = {"--records", "--csv", "--pdf", nullptr};

void PrintHelp() {
  program_info::PrintText(
      {"Usage: calcuvane-class-report [--records DIR] [--csv FILE | --pdf FILE]\n"
       "Show the whole class of Calcuvane Fractions: a row a pupil, the last Practice\n"
       "of each topic as tried/right and score, the date of the last Practice and the\n"
       "next step the tutor recommends.\n\n"
       "      --records DIR     the class folder, where studat.dat lives (default: the\n"
       "                        current folder)\n"
       "      --csv FILE        write the class as CSV, a line a pupil and topic\n"
       "      --pdf FILE        write the class as a PDF page (A4 landscape); with the\n"
       "                        folder's history.csv, a page of who needs help and the\n"
       "                        topics passed per week follows\n"
       "      --help            print this help and exit\n"
       "      --version         print the version and exit\n\n"
       "Without --csv or --pdf the table is written on standard output.\n"});
}

// An empty csvPath or pdfPath means that output was not asked for; with both empty the table goes
// to standard output.
struct Options {
  std::string recordsDir = ".";
  std::string csvPath, pdfPath;
};

// Arguments are taken in pairs of option and value, hence the step of 2. An option given twice
// keeps its last value. error must be empty on entry, since it also serves as the sign of failure.
bool Parse(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; i += 2) {
    const std::string arg = argv[i];
    std::string* value = arg == "--records" ? &options.recordsDir
                         : arg == "--csv"   ? &options.csvPath
                         : arg == "--pdf"   ? &options.pdfPath
                                            : nullptr;
    if (!value) error = "unknown argument " + arg;
    // Must be settled before the value is fetched: for a lone "--csv" at the end, argv[i + 1] is
    // the null that closes argv.
    if (value && i + 1 >= argc) error = arg + " needs a value";
    if (!error.empty()) return false;
    *value = argv[i + 1];
  }
  if (!options.csvPath.empty() && !options.pdfPath.empty()) error = "--csv and --pdf: one of them";
  // A folder that is not there holds no class: saying "0 pupils" would hide a mistyped name.
  struct stat folder;
  // Looked at only when nothing is wrong so far, so the earlier message is not overwritten.
  if (error.empty() && (::stat(options.recordsDir.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)))
    error = "--records " + options.recordsDir + " is not a folder";
  return error.empty();
}

int Fail(const std::string& why) { return program_info::Fail(kProgram, why); }

// The class folder's history.csv as of now, dated in the local time zone.
class_report::ClassHistory HistoryOf(const std::string& folder) {
  class_report::ClassHistory history;
  // Taken once and used for both the clock and the reading, so the two cannot fall on different
  // sides of midnight.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm_gmtoff is in seconds east of UTC and the clock gets minutes: one hour ahead is 3600 / 60 =
  // 60. The offset is the one in force now, summer time included. If the local time cannot be had,
  // 0 stands for UTC.
  const int offset = localtime_r(&now, &local) != nullptr ? static_cast<int>(local.tm_gmtoff / 60) : 0;
  history.clock = {now, offset};
  history.read = history::ReadLines(folder + "/" + history::kFileName, now);
  return history;
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  // Options that end the program by themselves are dealt with first, so help does not depend on a
  // valid folder.
  if (program_info::EndsAtOptions(argc, argv, kProgram, PrintHelp, kOptionNames, status)) return status;
  Options options;
  std::string error;
  if (!Parse(argc, argv, options, error)) return program_info::RefuseUsage(kProgram, error);
  std::vector<std::uint8_t> file;
  // The class is read before any output is opened, so a failed read leaves an existing report as
  // it was.
  if (!records::FolderRecords(options.recordsDir).ReadClass(file))
    return Fail("the class file in " + options.recordsDir + " cannot be read");
  const std::vector<classroom::PupilRow> rows = classroom::ClassRows(file);
  if (!options.pdfPath.empty()) {
    const class_report::ClassHistory history = HistoryOf(options.recordsDir);
    // When history.csv could not be opened the PDF is still written, with the table alone.
    const bool written = class_report::WriteClassPdf(rows, options.pdfPath, history.read.opened ? &history : nullptr);
    return written ? 0 : Fail(options.pdfPath + " cannot be written");
  }
  if (!options.csvPath.empty()) {
    const std::string csv = classroom::ClassCsv(rows);
    // Binary mode keeps the line ends exactly as ClassCsv made them.
    std::ofstream out(options.csvPath, std::ios::binary | std::ios::trunc);
    out.write(csv.data(), static_cast<std::streamsize>(csv.size()));
    // Flushing pushes out what is still buffered, so a full disk shows here. A file that could not
    // be opened ends here as well, because the stream stays in its failed state.
    return out.flush() ? 0 : Fail(options.csvPath + " cannot be written");
  }
  const std::string text = class_report::ClassText(rows);
  // A short write gives exit status 1 without a message.
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}

// Opening, resetting and closing print jobs, and the bytes they send.
#include <cstdio>

#include "formats/student_records.h"
#include "input/input.h"
#include "printing/printing.h"

namespace printing {

PrintingState state;

namespace {

// Asks the pupil about a refusal that no device has reported yet.
bool KeepTrying() {
  if (Aborted()) return false;
  if (dos::RaiseCriticalError() == dos::CriticalAction::Retry) return true;
  printAborted = 1;
  return false;
}

// Every byte sent so far to the device, or, for the last step of a job,
// onto the disk itself: until then the job is not done.
bool FlushStream(PrintJob& job, bool toTheDisk = false) {
  while (!(toTheDisk ? dos::SyncToDisk(job.stream.get()) : dos::Flush(job.stream.get()))) {
    if (!KeepTrying()) return false;
  }
  return true;
}

// The whole description or nothing: a short file, or one without a usable
// character width, cannot drive the head.
std::unique_ptr<PrinterDescription> ReadDescription(const char* fileName) {
  dos::File file = dos::Open(fileName, "rb");
  if (!file) return nullptr;
  std::uint8_t bytes[kDescriptionBytes];
  std::size_t got = dos::Read(file.get(), bytes, sizeof bytes);
  dos::Close(file);
  auto description = std::make_unique<PrinterDescription>();
  if (!DecodePrinterDescription(bytes, got, *description)) return nullptr;
  if (UnusableDescriptionReason(*description) != nullptr) return nullptr;
  return description;
}

// The tutor's own files are never a printer: a description naming the
// pupils' records, their lock file or a file of PAK\ would print over them.
bool IsTutorFile(const char* device) {
  return dos::NamesSameFile(device, records::kStudentFileName) || dos::NamesSameFile(device, records::kLockFileName) ||
         dos::NamesInsideFolder(device, "PAK");
}

// A printer is a device, or a file of the tutor's folder that is not one of
// its own: a description from a shared folder cannot write anywhere else.
bool UsablePrinter(const char* device) {
  if (dos::IsDevice(device)) return true;
  return dos::NamesInsideFolder(device, ".") && !IsTutorFile(device);
}

}  // namespace

PrintJob* ActiveJob() {
  if (currentJob < 0 || !printJobs[currentJob].stream) return nullptr;
  return &printJobs[currentJob];
}

bool SendByte(std::uint8_t byte) {
  PrintJob* job = ActiveJob();
  if (job == nullptr) return false;
  while (!Aborted()) {
    if (dos::Write(job->stream.get(), &byte, 1) == 1) return true;
    if (!KeepTrying()) return false;
  }
  return false;
}

void SendCountedString(const CountedSequence& sequence) {
  int length = SequenceLength(sequence);
  for (int i = 1; i <= length; ++i) {
    if (!SendByte(sequence.bytes[i])) return;
  }
}

void SelectPrinterFont(int font) {
  PrintJob* job = ActiveJob();
  if (job == nullptr || font < 0 || font >= job->description->fontCount || font >= kMaxFonts) return;
  const PrinterFont& chosen = job->description->fonts[font];
  SendCountedString(chosen.selectSequence);
  job->currentFont = static_cast<std::int16_t>(font);
  job->charWidth = job->description->unitsPerInch / chosen.pitch;
}

void ResetPrinterJob() {
  PrintJob* job = ActiveJob();
  if (job == nullptr) return;
  const PrinterDescription& description = *job->description;
  job->lineNumber = 1;
  job->pageNumber = 1;
  job->x = 0.0;
  job->leftMargin = 0.0;
  job->pageOffset = 0.0;
  job->rightMargin = 8.0 * description.unitsPerInch;
  job->linesPerPage = 66;
  job->atLineStart = true;
  job->currentFont = 0;
  job->charWidth = description.unitsPerInch / description.fonts[0].pitch;
  for (const CountedSequence* sequence :
       {&description.initSequence, &description.boldOffSequence, &description.underlineOffSequence}) {
    SendCountedString(*sequence);
    if (Aborted()) return;
  }
  SelectPrinterFont(0);
  if (!Aborted()) FlushStream(*job);
}

int OpenPrinterJob(const char* baseName) {
  if (openJobCount >= kMaxJobs) return -1;
  char fileName[72];
  std::snprintf(fileName, sizeof fileName, "%.64s.pd", baseName);
  // A job left open by a run that was given up loses its stream now,
  // dropped as it stands: its torn pages are not handed to the printer.
  if (currentJob >= 0) printJobs[currentJob].stream.reset();

  std::unique_ptr<PrinterDescription> description = ReadDescription(fileName);
  if (!description || !UsablePrinter(description->deviceName)) return -1;
  dos::File stream = dos::Open(description->deviceName, "wb");
  if (!stream) return -1;

  currentJob = openJobCount;
  PrintJob& job = printJobs[currentJob];
  job = PrintJob{};
  job.stream = std::move(stream);
  job.description = std::move(description);
  ResetPrinterJob();
  job.specialChars = false;
  ++openJobCount;
  return 0;
}

void ClosePrinterJob() {
  PrintJob* job = ActiveJob();
  if (job == nullptr) return;
  ResetPrinterJob();
  if (!Aborted()) FlushStream(*job, true);
  // A job the pupil gave up, before or while it closes, is let go as it
  // stands: the printer is not asked to finish it, nor the pupil again.
  // A device that fails to finish it has not printed it either.
  if (Aborted()) {
    job->stream.reset();
  } else if (!dos::Close(job->stream)) {
    printAborted = 1;
  }
  job->description.reset();
  --openJobCount;
  currentJob = openJobCount > 0 ? 0 : -1;
}

void AbandonPrinterJobs() {
  for (PrintJob& job : printJobs) {
    // Dropped, not closed: nothing more goes to a printer that was given up.
    job.stream.reset();
    job.description.reset();
  }
  openJobCount = 0;
  currentJob = -1;
}

void ResetPrinting() {
  AbandonPrinterJobs();
  state = PrintingState{};
}

}  // namespace printing

// PRN and LPT1 to LPT3: a job for the computer's default printer through
// the print spooler. The bytes go to the printer as they are (a raw job):
// the printer description already holds the printer's own control codes.
#include <cups/cups.h>

#include <string>
#include <vector>

#include "front_ends/devices/desktop_devices.h"
#include "front_ends/devices/finish_or_ask.h"
#include "platform/machine.h"

namespace host_devices {
using platform::DeviceSink;
namespace {

constexpr std::size_t kPushBytes = 4096;
constexpr int kConnectTimeoutMs = 30000;
const char kJobTitle[] = "Calcuvane Fractions";

// One printed document. Every byte accepted is kept, so that when the
// spooler refuses the job at any point the pupil's "keep trying" sends the
// whole document again as a fresh job, not the torn remains of the first.
class SpoolerJob final : public DeviceSink {
 public:
  explicit SpoolerJob(std::string destination) : destination_(std::move(destination)) {}
  ~SpoolerJob() override {
    // A job left unfinished (the pupil gave up) is taken back from the spooler.
    if (!finished_) Cancel();
  }
  SpoolerJob(const SpoolerJob&) = delete;
  SpoolerJob& operator=(const SpoolerJob&) = delete;

  bool Start() { return Restart(); }

  bool Write(const std::uint8_t* bytes, std::size_t count) override {
    std::size_t before = document_.size();
    document_.insert(document_.end(), bytes, bytes + count);
    if (document_.size() - pushed_ >= kPushBytes && !Push()) {
      // Refused: the same bytes come again if the pupil keeps trying.
      document_.resize(before);
      return false;
    }
    return true;
  }

  bool Flush() override { return Push(); }

  bool Close() override {
    return FinishOrAsk([this] { return Push() && Finish(); });
  }

 private:
  // Opens a fresh job on a connection of its own and starts its document.
  bool Restart() {
    Cancel();
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs, nullptr);
    if (http_ == nullptr) return false;
    jobId_ = cupsCreateJob(http_, destination_.c_str(), kJobTitle, 0, nullptr);
    if (jobId_ <= 0) {
      jobId_ = 0;
      return false;
    }
    if (cupsStartDocument(http_, destination_.c_str(), jobId_, kJobTitle, CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
      return false;
    }
    pushed_ = 0;
    broken_ = false;
    return true;
  }

  bool Push() {
    if (broken_ && !Restart()) return false;
    if (pushed_ < document_.size()) {
      const char* data = reinterpret_cast<const char*>(document_.data()) + pushed_;
      if (cupsWriteRequestData(http_, data, document_.size() - pushed_) != HTTP_STATUS_CONTINUE) {
        broken_ = true;
        return false;
      }
      pushed_ = document_.size();
    }
    return true;
  }

  bool Finish() {
    // Every successful status counts, the ones with substituted or ignored
    // attributes too: a job the spooler took is not sent a second time.
    if (cupsFinishDocument(http_, destination_.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
      broken_ = true;
      return false;
    }
    finished_ = true;
    httpClose(http_);
    http_ = nullptr;
    return true;
  }

  void Cancel() {
    if (http_ != nullptr) {
      httpClose(http_);
      http_ = nullptr;
    }
    if (jobId_ > 0) cupsCancelJob2(CUPS_HTTP_DEFAULT, destination_.c_str(), jobId_, 0);
    jobId_ = 0;
    broken_ = true;
  }

  std::string destination_;
  std::vector<std::uint8_t> document_;
  std::size_t pushed_ = 0;
  http_t* http_ = nullptr;
  int jobId_ = 0;
  bool broken_ = true;
  bool finished_ = false;
};

}  // namespace

bool HostHasPrintQueues() {
  cups_dest_t* destinations = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
  cupsFreeDests(count, destinations);
  return count > 0;
}

std::unique_ptr<platform::DeviceSink> OpenSpoolerJob() {
  // No spooler, or no default printer: the printer does not respond.
  const char* destination = cupsGetDefault2(CUPS_HTTP_DEFAULT);
  if (destination == nullptr) return nullptr;
  auto job = std::make_unique<SpoolerJob>(destination);
  if (!job->Start()) return nullptr;
  return job;
}

}  // namespace host_devices

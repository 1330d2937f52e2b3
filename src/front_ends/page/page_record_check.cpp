// The tutor's own check of a record that comes from outside, for the page's
// "Restore records": the script puts the 160 bytes in the buffer and asks.
#include <emscripten.h>

#include <cstdint>
#include <cstring>

#include "formats/student_records.h"

namespace {

std::uint8_t recordBuffer[records::kRecordBytes];

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE std::uint8_t* calcuvane_record_buffer() { return recordBuffer; }

// Why the record in the buffer is not one the tutor could have made, or
// null when it is.
EMSCRIPTEN_KEEPALIVE const char* calcuvane_record_problem() {
  records::StudentRecord record;
  std::memcpy(&record, recordBuffer, sizeof record);
  return records::RecordProblem(record);
}

}  // extern "C"

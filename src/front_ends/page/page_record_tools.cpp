// The record's layout and rules for the page's script, so that the page
// keeps to the tutor's own: the script puts records in the two slots of the
// buffer and asks; an answer that is a record comes back in the first slot.
#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "front_ends/page/page_record_tools.h"

namespace web_page {

std::string PupilKeyText(const records::StudentRecord& record) {
  std::string key = records::PupilKey(record);  // "LAST\0FIRST\0"
  key.pop_back();
  key[key.find('\0')] = '/';
  return key;
}

}  // namespace web_page

namespace {

std::uint8_t recordBuffer[2][records::kRecordBytes];
// A pupil's key as the page stores it, "LAST/FIRST", without a terminator.
char keyText[2 * sizeof records::StudentRecord::lastName + 1];

records::StudentRecord Slot(int slot) {
  records::StudentRecord record;
  std::memcpy(&record, recordBuffer[slot], sizeof record);
  return record;
}

void Answer(const records::StudentRecord& record) { std::memcpy(recordBuffer[0], &record, sizeof record); }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE std::uint8_t* calcuvane_record_buffer() { return recordBuffer[0]; }
EMSCRIPTEN_KEEPALIVE int calcuvane_record_bytes() { return static_cast<int>(records::kRecordBytes); }
EMSCRIPTEN_KEEPALIVE int calcuvane_topic_count() { return records::kTopicCount; }
// The topic's name as the catalogue gives it, null past the last.
EMSCRIPTEN_KEEPALIVE const char* calcuvane_topic_name(int index) { return records::TopicName(index); }

// Why the record in the first slot is not one the tutor could have made,
// or null when it is.
EMSCRIPTEN_KEEPALIVE const char* calcuvane_record_problem() { return records::RecordProblem(Slot(0)); }

// The first slot's pupil as the tutor tells pupils apart: the key's length,
// its bytes at calcuvane_key_text().
EMSCRIPTEN_KEEPALIVE const char* calcuvane_key_text() { return keyText; }
EMSCRIPTEN_KEEPALIVE int calcuvane_pupil_key() {
  const std::string key = web_page::PupilKeyText(Slot(0));
  std::memcpy(keyText, key.data(), key.size());
  return static_cast<int>(key.size());
}

// The topics whose fields differ between the two slots.
EMSCRIPTEN_KEEPALIVE unsigned calcuvane_changed_topics() { return records::ChangedTopics(Slot(0), Slot(1)); }
// The first slot with the topics of `mask` from the second (a save's merge).
EMSCRIPTEN_KEEPALIVE void calcuvane_merge_topics(unsigned mask) {
  Answer(records::MergeTopics(Slot(0), Slot(1), static_cast<records::TopicMask>(mask)));
}
// The first slot (kept) with each topic the second (brought) holds a later
// or the same day's Practice of.
EMSCRIPTEN_KEEPALIVE void calcuvane_keep_later_practice() { Answer(records::KeepLaterPractice(Slot(0), Slot(1))); }

}  // extern "C"

/*
 * Answers requests for a pupil's record and wraps the bytes of a class file as CSV, backup or
 * page. A save passes the path, the topics, the body and then the rules before it reaches the
 * class's save queue; the first check to fail writes the answer and ends the call. GetPupil,
 * PutPupil and RefusedForCode forbid caching themselves, while the Give functions leave that
 * header to their caller.
 */
#include "front_ends/server/class_answers.h"

#include "front_ends/classroom/class_table.h"
#include "front_ends/server/class_page.h"
#include "front_ends/server/pupil_requests.h"

namespace class_server {

namespace {

constexpr char kText[] = "text/plain; charset=utf-8";

// A pupil not in the class file yet takes a place of the class and of its
// address's hour; false (answered 429) when there is none.
bool AdmitNewPupil(PupilClass& place, const HttpRequest& request, const records::StudentRecord& names, bool& holding,
                   HttpResponse& response) {
  records::StudentRecord stored;
  // Only NotThere makes a pupil new. An unreadable class file passes here too, with holding still
  // false, and the outcome of the save then decides the answer.
  if (place.records.LookUpPupil(names, stored) != records::LookUpOutcome::NotThere) return true;
  std::vector<std::uint8_t> file;
  const std::size_t pupils = place.records.ReadClass(file) ? records::WholeRecords(file.size()) : 0;
  int wait = 0;
  holding = place.newPupils.Admit(request.remote_addr, pupils, &wait);
  if (holding) return true;
  response.set_header("Retry-After", std::to_string(wait));
  Answer(response, 429, "no more new pupils for now: the class or this computer's hour is full");
  return false;
}

bool HasUndatedTopic(const records::PupilSave& save) {
  for (int index = 0; index < records::kTopicCount; ++index) {
    // Dates lie in rows of four, so topic 5 is topicDate[1][1]; topics outside the mask may be
    // undated.
    if ((save.topics & records::TopicBit(index)) && save.record.topicDate[index / 4][index % 4].year == 0) return true;
  }
  return false;
}

}  // namespace

void Answer(HttpResponse& response, int status, const std::string& line) {
  response.status = status;
  response.set_content(line + "\n", kText);
}

void Private(HttpResponse& response) { response.set_header("Cache-Control", "no-store"); }

void GetPupil(records::ClassRecords& records, const HttpRequest& request, HttpResponse& response) {
  Private(response);
  records::StudentRecord names, stored;
  std::string reason;
  if (!PupilFromPath(request.matches[1], request.matches[2], names, reason)) return Answer(response, 400, reason);
  switch (records.LookUpPupil(names, stored)) {
    case records::LookUpOutcome::Found:
      // The record goes out as it lies in memory, so a change to the layout of StudentRecord
      // changes what readers of this answer get.
      response.set_content(std::string(reinterpret_cast<const char*>(&stored), sizeof stored),
                           "application/octet-stream");
      return;
    case records::LookUpOutcome::NotThere: return Answer(response, 404, "no pupil of that name");
    case records::LookUpOutcome::Unreadable: break;
  }
  Answer(response, 500, "the class file cannot be read");
}

void PutPupil(PupilClass& place, const HttpRequest& request, HttpResponse& response, SaveRules rules) {
  Private(response);
  records::PupilSave save;
  records::StudentRecord names;
  std::string reason;
  if (!PupilFromPath(request.matches[1], request.matches[2], names, reason) ||
      // An empty list may come as no header at all: no topic is written then.
      !ParseTopics(request.get_header_value(kTopicsHeader), save.topics, reason) ||
      !RecordFromBody(request.body, names, save.record, reason))
    return Answer(response, 400, reason);
  if (rules.refuseUndated && HasUndatedTopic(save))
    return Answer(response, 400, "a topic listed in " + std::string(kTopicsHeader) + " has no date of its Practice");
  bool holding = false;
  // Asked after the other checks, so that a malformed request takes no new pupil's place.
  if (rules.limitNewPupils && !AdmitNewPupil(place, request, names, holding, response)) return;
  const records::SaveOutcome outcome = place.saves.Save(save);
  // Done follows every outcome of Save, failed ones too, but only when Admit gave a place.
  if (holding) place.newPupils.Done();
  switch (outcome) {
    case records::SaveOutcome::Saved: response.status = 204; return;
    case records::SaveOutcome::LockNotHad:
      response.set_header("Retry-After", "5");
      return Answer(response, 503, "the class file is busy: the save was not made, send it again");
    default: return Answer(response, 500, "the class file could not be written: the save was not made");
  }
}

// The body follows the status, so Missing and Wrong send the same JSON and only Retry-After tells
// them apart: Wrong with a wait of 2 is 401 with Retry-After 2, Wait is 429, and Missing has no
// such header.
bool RefusedForCode(ClassCode::Verdict verdict, int wait, HttpResponse& response) {
  if (verdict == ClassCode::Verdict::Allowed) return false;
  Private(response);
  if (verdict == ClassCode::Verdict::Missing) {
    response.status = 401;
  } else {
    response.status = verdict == ClassCode::Verdict::Wait ? 429 : 401;
    response.set_header("Retry-After", std::to_string(wait));
  }
  response.set_content(response.status == 401 ? "{\"error\":\"class-code\"}" : "{\"error\":\"class-code-wait\"}",
                       "application/json");
  return true;
}

void GiveCsv(const std::vector<std::uint8_t>& file, HttpResponse& response) {
  response.set_header("Content-Disposition", "attachment; filename=\"class.csv\"");
  response.set_content(classroom::ClassCsv(classroom::ClassRows(file)), "text/csv; charset=utf-8; header=present");
}

void GiveBackup(const std::vector<std::uint8_t>& file, HttpResponse& response) {
  response.set_header("Content-Disposition", "attachment; filename=\"studat.dat\"");
  response.set_content(std::string(file.begin(), file.end()), "application/octet-stream");
}

void GiveClassPage(const std::vector<std::uint8_t>& file, HttpResponse& response) {
  // The policy names the hash of the page's own script, and browsers refuse inline script it does
  // not name. No history is passed to ClassPage, so this page has no arrows, links to pupils or
  // dashboard.
  response.set_header("Content-Security-Policy", ClassPagePolicy());
  response.set_content(ClassPage(classroom::ClassRows(file)), "text/html; charset=utf-8");
}

}  // namespace class_server

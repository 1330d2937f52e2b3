// The answers every class gives, whether the server keeps one class or a
// school of them: a pupil's record read and saved, the code's refusals,
// and what a teacher takes away.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "front_ends/server/class_code.h"
#include "front_ends/server/http_message.h"
#include "front_ends/server/new_pupils.h"
#include "front_ends/server/save_queue.h"
#include "records/class_records.h"

namespace class_server {

// One class's records, its writer and its limit on new pupils.
struct PupilClass {
  records::ClassRecords& records;
  SaveQueue& saves;
  NewPupils& newPupils;
};

// The status and a one-line text body.
void Answer(HttpResponse& response, int status, const std::string& line);
// Nothing a pupil or the teacher reads is kept by a browser or a proxy.
void Private(HttpResponse& response);

void GetPupil(records::ClassRecords& records, const HttpRequest& request, HttpResponse& response);
struct SaveRules {
  bool refuseUndated = false;  // a topic listed whose date is zero: 400, as no finished Practice leaves one
  bool limitNewPupils = true;  // a class with a list has its pupils named: no limit on new ones
};
void PutPupil(PupilClass& place, const HttpRequest& request, HttpResponse& response, SaveRules rules = {});

// A code verdict other than Allowed as its answer (true); false for Allowed.
bool RefusedForCode(ClassCode::Verdict verdict, int wait, HttpResponse& response);

void GiveCsv(const std::vector<std::uint8_t>& file, HttpResponse& response);
void GiveBackup(const std::vector<std::uint8_t>& file, HttpResponse& response);
void GiveClassPage(const std::vector<std::uint8_t>& file, HttpResponse& response);

}  // namespace class_server

// The name-entry window in which the pupil signs in, once a run.
#include <cstring>

#include "graphics/graphics.h"
#include "input/input.h"
#include "records/student_record.h"

namespace records {

char pupilFirstName[16] = "";
bool pupilSignedIn = false;

namespace {

char lastNameTyped[16] = "";

void CapitaliseFirst(char* name) {
  if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
}

// Names are kept zero-padded, as every record the tutor makes.
void StoreName(char (&field)[16], const char* name) {
  std::memset(field, 0, sizeof field);
  // At most 15 bytes are copied, so the 16th stays zero and ends the name.
  std::memcpy(field, name, strnlen(name, sizeof field - 1));
}

}  // namespace

void ResetRecords() {
  currentRecord = {};
  std::memset(pupilFirstName, 0, sizeof pupilFirstName);
  std::memset(lastNameTyped, 0, sizeof lastNameTyped);
  pupilSignedIn = false;
  topicsRunSinceSignIn = 0;
}

// The names must be in currentRecord before FindStudentRecord runs: it looks the pupil up by that
// record and, on a match, replaces all of it with the stored one.
void EnterPupilName() {
  gfx::CopyPage(2, 0);
  gfx::PutShape(gfx::logoSlot, 8, 62);
  gfx::PopupWindow* window = gfx::OpenWindow(14, 2, 24, 37, 1);
  gfx::PutText(24, 19.0f, 2, "Press ENTER when done");
  input::EnterText(17, 0, 5, "First name:  ", pupilFirstName, 15);
  CapitaliseFirst(pupilFirstName);
  input::EnterText(19, 0, 5, "Last name:  ", lastNameTyped, 15);
  CapitaliseFirst(lastNameTyped);
  StoreName(currentRecord.lastName, lastNameTyped);
  StoreName(currentRecord.firstName, pupilFirstName);
  // SaveStudentRecord passes this mask on with the record, so topics run before this sign-in must
  // not stay in it.
  topicsRunSinceSignIn = 0;
  FindStudentRecord();
  // Set even when no record was found, so ProgressReport does not ask again.
  pupilSignedIn = true;
  gfx::CloseWindow(window);
}

}  // namespace records

// The name-entry window in which the pupil signs in, once a run.
#include <cstring>

#include "graphics/graphics.h"
#include "input/input.h"
#include "records/student_record.h"

namespace records {

namespace {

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

void ResetRecords() { state = RecordsState{}; }

void EnterPupilName() {
  gfx::CopyPage(2, 0);
  gfx::PutShape(gfx::logoSlot, 8, 62);
  gfx::PopupWindow* window = gfx::OpenWindow(14, 2, 24, 37, 1);
  gfx::PutText(24, 19.0f, 2, "Press ENTER when done");
  input::EnterText(17, 0, 5, "First name:  ", state.pupilFirstName, 15);
  CapitaliseFirst(state.pupilFirstName);
  input::EnterText(19, 0, 5, "Last name:  ", state.lastNameTyped, 15);
  CapitaliseFirst(state.lastNameTyped);
  StoreName(state.currentRecord.lastName, state.lastNameTyped);
  StoreName(state.currentRecord.firstName, state.pupilFirstName);
  state.topicsRunSinceSignIn = 0;
  FindStudentRecord();
  state.pupilSignedIn = true;
  gfx::CloseWindow(window);
}

}  // namespace records

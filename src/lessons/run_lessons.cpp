#include "lessons/engine.h"

namespace lessons {

// Not built yet: the choice returns straight to the main menu.
void RunLessons() {}

}  // namespace lessons

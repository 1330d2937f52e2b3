// Topics still to come: each returns 0 at once, so their menu entries come
// straight back to the mode menu. Remove an entry when its topic is built.
#include "lessons/topics.h"

namespace FromWholeFractions {
int PoseFromWhole(int) { return 0; }
int PoseFromMixed(int) { return 0; }
lessons::LessonModule module = {0, 0, nullptr, 3, {PoseFromWhole, PoseFromMixed}};
int RunProblemSet(int, std::int16_t&) { return 0; }
}  // namespace FromWholeFractions

namespace MixedNumerals {
int PoseAddingMixed(int) { return 0; }
int PoseSubtractingMixed(int) { return 0; }
lessons::LessonModule module = {0, 0, nullptr, 1, {PoseAddingMixed, PoseSubtractingMixed}};
int RunProblemSet(int, std::int16_t&) { return 0; }
}  // namespace MixedNumerals

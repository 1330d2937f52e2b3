// The table of topics: each lesson module's two topics, by level.
#include "lessons/engine/lesson_modules.h"

#include "lessons/topics/topics.h"

namespace lessons {

// Only the topics' addresses are stored, so it doesn't matter whether the topics, defined in other
// source files, are initialized before or after the modules.
LessonModule addLikeFractions = {
    kDemonstration, 0, nullptr, 1, {&topics::addingLikeFractions, &topics::addingUnlikeFractions}};
// The 3 is the level of the first topic listed; the second is one higher, so carrying unlike
// fractions is level 4.
LessonModule carryFractions = {
    kDemonstration, 0, nullptr, 3, {&topics::carryingLikeFractions, &topics::carryingUnlikeFractions}};
LessonModule subtractLikeFractions = {
    kDemonstration, 0, nullptr, 1, {&topics::subtractingLikeFractions, &topics::subtractingUnlikeFractions}};
LessonModule fromWholeFractions = {
    kDemonstration, 0, nullptr, 3, {&topics::fractionsFromWholeNumbers, &topics::fractionsFromMixedNumbers}};
LessonModule mixedNumerals = {
    kDemonstration, 0, nullptr, 1, {&topics::addingMixedNumbers, &topics::subtractingMixedNumbers}};

namespace {

// In the order of catalogue::LessonModuleId.
LessonModule* const kModules[catalogue::kLessonModuleCount] = {
    &addLikeFractions, &carryFractions, &subtractLikeFractions, &fromWholeFractions, &mixedNumerals,
};

}  // namespace

// The id indexes the table unchecked, so it must lie below kLessonModuleCount. Callers share the
// one module, and changes made through the reference persist.
LessonModule& ModuleOf(catalogue::LessonModuleId id) { return *kModules[static_cast<int>(id)]; }

}  // namespace lessons

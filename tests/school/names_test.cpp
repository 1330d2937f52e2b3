/*
 * Checks two sets of name rules by table: how a pupil's written name is folded to the capitals the
 * pupil types, with a fault when nothing usable results, and which names a class or a teacher may
 * have. A new rule needs only a new row, and a failing row is reported by its name.
 */
#include "school/names.h"

#include <gtest/gtest.h>

namespace {

using school::NameFault;

struct Folding {
  const char* written;
  const char* typed;
  NameFault fault;
};

TEST(PupilNames, FoldToWhatThePupilTypes) {
  // Letters are cut at 15, as Wolfeschlegelsteinhausen shows, which leaves room for a terminator
  // in a sixteen-byte name field. A digit refuses the whole name: "J0hn" gives no letters, not
  // JHN.
  const Folding cases[] = {
      {"José", "JOSE", NameFault::None},
      {"O'Brien", "OBRIEN", NameFault::None},
      {"Mary-Jane", "MARYJANE", NameFault::None},
      {"De la Cruz", "DELACRUZ", NameFault::None},
      {"St. John", "STJOHN", NameFault::None},
      {"Strauß", "STRAUSS", NameFault::None},
      {"Ærøskøbing", "AEROSKOBING", NameFault::None},
      {"Œdipe", "OEDIPE", NameFault::None},
      {"Łukasz", "LUKASZ", NameFault::None},
      {"Đorđević", "DORDEVIC", NameFault::None},
      {"Þórunn", "THORUNN", NameFault::None},
      {"Nguyễn", "NGUYEN", NameFault::None},
      {"Ștefan", "STEFAN", NameFault::None},
      {"Jose\xCC\x81", "JOSE", NameFault::None},  // a combining accent after its letter
      {"ｋｅｎ", "KEN", NameFault::None},         // full-width letters
      {"Wolfeschlegelsteinhausen", "WOLFESCHLEGELST", NameFault::None},
      {"Ab\xFF"
       "cd",
       "ABCD", NameFault::None},  // a stray byte types nothing
      {"", "", NameFault::Empty},
      {"   ", "", NameFault::Empty},
      {"J0hn", "", NameFault::Digit},
      {"Anna 2", "", NameFault::Digit},
      {"Дмитрий", "", NameFault::NoLetters},
      {"李", "", NameFault::NoLetters},
      {"'-.", "", NameFault::NoLetters},
  };
  for (const Folding& c : cases) {
    const school::TypedName typed = school::FoldPupilName(c.written);
    EXPECT_EQ(typed.letters, c.typed) << c.written;
    EXPECT_EQ(typed.fault, c.fault) << c.written;
  }
}

TEST(SchoolNames, ClassesAndTeachers) {
  struct Case {
    const char* name;
    bool isClass;
    bool isTeacher;
  };
  // The long rows sit on the limits: 20 characters pass as a class and 21 do not, 32 pass as a
  // teacher and 33 do not. "admin" is barred to teachers in either case but is allowed as a class.
  const Case cases[] = {
      {"5B", true, true},
      {"year-5", true, true},
      {"-5B", false, true},
      {"5/B", false, false},
      {"..", false, true},
      {"../5B", false, false},
      {"", false, false},
      {"a.b_c", false, true},
      {"ABCDEFGHIJKLMNOPQRST", true, true},
      {"ABCDEFGHIJKLMNOPQRSTU", false, true},
      {"abcdefghijklmnopqrstuvwxyz012345", false, true},
      {"abcdefghijklmnopqrstuvwxyz0123456", false, false},
      {"admin", true, false},
      {"ADMIN", true, false},
      {"5 B", false, false},
      {"5B'", false, false},
      {"5B--", false, false},
      {"year-5-b", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(school::IsClassName(c.name), c.isClass) << c.name;
    EXPECT_EQ(school::IsTeacherName(c.name), c.isTeacher) << c.name;
  }
  EXPECT_TRUE(school::SameName("5B", "5b"));
  EXPECT_FALSE(school::SameName("5B", "5C"));
}

}  // namespace

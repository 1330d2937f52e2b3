/*
 * Checks the reading of a class list from a OneRoster export. Three CSV texts are joined by their
 * ids: the class is found by code, title or id, its enrollments lead to users, and only students
 * enrolled on the given date are listed. The zip tests then cover getting those texts out of an
 * archive, and refusing one whose members are misplaced, damaged, doubled or too large.
 */
#include "school/one_roster.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "school/zip_archive.h"
#include "zip_maker.h"

namespace {

// c3 has the code 5b but is marked for deletion, so "5b" means c1 alone. c4 and c5 have titles
// that differ only in case, which makes "MATHS" ambiguous.
const char kClasses[] =
    "sourcedId,status,dateLastModified,title,classCode,classType,schoolSourcedId\n"
    "c1,active,,Year 5 Blue,5B,homeroom,s1\n"
    "c2,active,,Year 5 Green,5G,homeroom,s1\n"
    "c3,tobedeleted,,Old 5B,5b,homeroom,s1\n"
    "c4,active,,Maths,M1,scheduled,s1\n"
    "c5,active,,maths,M2,scheduled,s1\n";
const char kUsers[] =
    "sourcedId,status,enabledUser,username,givenName,familyName,preferredGivenName,preferredFamilyName,role\n"
    "u1,active,true,ann,Ann,Lee,,,student\n"
    "u2,active,true,bo,Robert,Kim,Bo,,student\n"
    "u3,active,true,cho,Min,Cho,,Ó Cho,student\n"
    "u4,active,true,t1,Tess,Teacher,,,teacher\n"
    "u5,tobedeleted,true,gone,Gone,Away,,,student\n"
    "u6,active,true,old,Past,Pupil,,,student\n"
    "u7,active,true,new,Future,Pupil,,,student\n"
    "u8,active,true,left,Left,Early,,,student\n";
// Each row of c1 from e4 on has one reason to be left out: a teacher, a deleted user behind an
// active enrollment, one that has ended, one not yet begun, and a deleted enrollment. An empty
// date sets no limit.
const char kEnrollments[] =
    "sourcedId,status,dateLastModified,classSourcedId,schoolSourcedId,userSourcedId,role,primary,beginDate,endDate\n"
    "e1,active,,c1,s1,u1,student,,2026-09-01,2027-07-15\n"
    "e2,active,,c1,s1,u2,student,,,\n"
    "e3,active,,c1,s1,u3,Student,,2026-09-01,\n"
    "e4,active,,c1,s1,u4,teacher,,,\n"
    "e5,active,,c1,s1,u5,student,,,\n"
    "e6,active,,c1,s1,u6,student,,2025-09-01,2026-07-15\n"
    "e7,active,,c1,s1,u7,student,,2027-03-01,\n"
    "e8,tobedeleted,,c1,s1,u8,student,,,\n"
    "e9,active,,c2,s1,u8,student,,,\n";

std::string Listed(const school::RosterReading& reading) {
  std::string names;
  for (const school::ListedPupil& p : reading.listed) names += p.first + " " + p.last + ";";
  return names;
}

school::RosterReading Read(const std::string& className, const std::string& id = "") {
  // The date is fixed so that the result does not change with the clock. On 2027-01-01, e6 ended
  // the July before and e7 starts in March.
  return school::ReadOneRoster({kUsers, kClasses, kEnrollments}, {className, id, "2027-01-01"});
}

TEST(OneRoster, TheClassStudentsEnrolledNow) {
  const school::RosterReading reading = Read("5b");
  EXPECT_EQ(reading.problem, "");
  EXPECT_EQ(Listed(reading), "Ann Lee;Bo Kim;Min Ó Cho;");
  EXPECT_EQ(reading.listed[0].file, "users.csv");
  EXPECT_EQ(reading.listed[0].line, 2);
  EXPECT_EQ(Listed(Read("year 5 green")), "Left Early;");  // by title when no classCode matches
}

TEST(OneRoster, ClassesNotFoundOrAmbiguous) {
  EXPECT_NE(Read("6A").problem.find("no class 6A"), std::string::npos);
  const std::string twice = Read("MATHS").problem;
  EXPECT_NE(twice.find("c4 c5"), std::string::npos) << twice;
  EXPECT_NE(twice.find("--class-id"), std::string::npos);
  EXPECT_EQ(Read("MATHS", "c5").problem, "");
  // A given id decides by itself: c9 is unknown, so this fails although 5B alone would find c1.
  EXPECT_NE(Read("5B", "c9").problem, "");
}

TEST(OneRosterZip, MembersFoundAnywhereAndRead) {
  using zip_maker::Member;
  const std::string zip =
      zip_maker::Make({Member("export/users.csv", kUsers), Member("export/classes.csv", kClasses),
                       Member("export/ENROLLMENTS.CSV", kEnrollments), Member("export/manifest.csv", "manifest")});
  const school::ZipReading reading = school::ReadZipMembers(zip, {"users.csv", "classes.csv", "enrollments.csv"});
  ASSERT_EQ(reading.problem, "");
  EXPECT_EQ(reading.members.at("users.csv"), kUsers);
  EXPECT_EQ(reading.members.at("enrollments.csv"), kEnrollments);
  EXPECT_TRUE(school::LooksLikeZip(zip));
}

TEST(OneRosterZip, RefusedMembers) {
  struct Case {
    const char* what;
    std::vector<zip_maker::Entry> entries;
    const char* says;
  };
  using zip_maker::Member;
  using zip_maker::Packed;
  // One bad member refuses the whole archive, even "../evil.csv", which nobody asked for. In the
  // row over the limit the data is tiny and only the header claims 65 MiB, 65 shifted left by 20
  // bits.
  const Case cases[] = {
      {"a member above its folder", {Member("users.csv", kUsers), Member("../evil.csv", "x")}, "outside its folder"},
      {"a member deeper above", {Member("a/../../users.csv", kUsers)}, "outside its folder"},
      {"an absolute member", {Member("/etc/users.csv", kUsers)}, "outside its folder"},
      {"a drive letter", {Member("C:\\users.csv", kUsers)}, "outside its folder"},
      {"a link", {Member("users.csv", "/etc/passwd", true)}, "a link"},
      {"over the limit by its header", {Packed("users.csv", zip_maker::RawDeflate("x"), 65u << 20)}, "over the limit"},
      {"a damaged stream", {Packed("users.csv", "\xFF\xFF\xFF\xFF", 10)}, "damaged"},
      {"twice", {Member("a/users.csv", kUsers), Member("b/users.csv", kUsers)}, "more than one"},
  };
  for (const Case& c : cases) {
    const school::ZipReading reading = school::ReadZipMembers(zip_maker::Make(c.entries), {"users.csv"});
    EXPECT_NE(reading.problem.find(c.says), std::string::npos) << c.what << ": " << reading.problem;
    EXPECT_TRUE(reading.members.empty()) << c.what;
  }
  // The first four bytes are a zip's usual opening, but no archive follows them.
  EXPECT_NE(school::ReadZipMembers("PK\x03\x04 not really", {"users.csv"}).problem, "");
  EXPECT_NE(school::ReadZipMembers("", {"users.csv"}).problem, "");
}

// Linux gives this figure in kilobytes. It is a high-water mark that never falls, so a difference
// of two readings shows only growth beyond the earlier peak.
long PeakKilobytes() {
  rusage usage = {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A gigabyte of zeros packs into about a megabyte; its header claims a few
// bytes, so only the inflating can tell.
TEST(OneRosterZip, AGigabyteMemberRefusedWhileItInflates) {
  const std::string packed = zip_maker::DeflatedZeros(1024);
  const std::string zip = zip_maker::Make({zip_maker::Packed("users.csv", packed, 100)});
  // Taken after the archive is built, so that the memory used in packing is not counted against
  // the reader.
  const long before = PeakKilobytes();
  const school::ZipReading reading = school::ReadZipMembers(zip, {"users.csv"});
  EXPECT_NE(reading.problem.find("inflates to over the limit of 64 MiB"), std::string::npos) << reading.problem;
  // Counted as it inflates, never held: far less than the 64 MiB it may reach.
  EXPECT_LT(PeakKilobytes() - before, 16L * 1024);
}

}  // namespace

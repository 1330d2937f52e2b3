/*
 * Takes class lists from the raw bytes a spreadsheet saves to the names pupils type at sign-in.
 * ReadRosterCsv comes first and yields the listed lines, notes, and a problem when the list as a
 * whole cannot be used; TypeRoster then turns the listed lines into pupils, changes and refused
 * lines. Typed runs both steps and expects no whole-list problem, so tests of such problems call
 * ReadRosterCsv directly. Names flattens the resulting pupils into one string, which lets a single
 * comparison cover both content and order.
 */
#include <gtest/gtest.h>

#include <string>

#include "school/roster.h"

namespace {

using school::ReadRosterCsv;
using school::TypeRoster;

// Stands in for the PIN hasher that TypeRoster calls. The readable result lets a test see which
// PIN reached which pupil.
std::string NoPin(const school::RosterPupil&, const std::string& pin) { return "hash-of-" + pin; }

// With null columns the reader goes by the header names it knows itself. The check is an EXPECT
// because gtest's ASSERT macros work only in functions returning void.
school::TypedRoster Typed(const std::string& bytes, const school::NameColumns* columns = nullptr) {
  const school::RosterReading reading = ReadRosterCsv(bytes, columns);
  EXPECT_EQ(reading.problem, "");
  return TypeRoster(reading.listed, NoPin);
}

std::string Names(const school::TypedRoster& roster) {
  std::string names;
  for (const school::RosterPupil& p : roster.pupils) names += p.last + "," + p.first + ";";
  return names;
}

// Writes the byte order mark, then each code unit as two bytes. Ł is U+0141, so it becomes 01 41
// in big endian and 41 01 in little endian.
std::string Utf16(const std::u16string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

TEST(RosterCsv, TheWaysSpreadsheetsSaveAList) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* names;
  };
  // Some literals are cut in two after a hex escape because the escape takes in every hex digit
  // that follows: \xED directly before the a of García would be read as one longer number.
  const Case cases[] = {
      {"plain", "last_name,first_name\nLee,Ann\nKim,Bo\n", "LEE,ANN;KIM,BO;"},
      {"BOM and CRLF", "\xEF\xBB\xBFLast Name,First Name\r\nLee,Ann\r\n", "LEE,ANN;"},
      {"semicolons", "Surname;Forename;Form\nLee;Ann;5B\n", "LEE,ANN;"},
      {"Surname,Forename", "Surname,Forename\nO'Brien,Seán\n", "OBRIEN,SEAN;"},
      {"headers in any case, blanks and _", " FAMILY_NAME ,Given Name\nLee,Ann\n", "LEE,ANN;"},
      {"columns in another order", "pin,first_name,last_name\n,Ann,Lee\n", "LEE,ANN;"},
      {"quoted, with separators and quotes inside", "last_name,first_name\n\"De la Cruz, Jr\",\"Ann \"\"Annie\"\"\"\n",
       "DELACRUZJR,ANNANNIE;"},
      {"a quoted line end", "last_name,first_name\n\"Lee\nSmith\",Ann\nKim,Bo\n", "LEESMITH,ANN;KIM,BO;"},
      {"blank lines", "last_name,first_name\n\n,\nLee,Ann\n\n", "LEE,ANN;"},
      {"a 20-letter name keeps 15", "last_name,first_name\nAbcdefghijklmnopqrst,Ann\n", "ABCDEFGHIJKLMNO,ANN;"},
      {"Windows-1252",
       "last_name,first_name\nGarc\xED"
       "a,Jos\xE9\n\x8A"
       "koda,Zo\xEB\n",
       "GARCIA,JOSE;SKODA,ZOE;"},
      {"UTF-16 LE", Utf16(u"last_name,first_name\r\nGarcía,José\r\n", false), "GARCIA,JOSE;"},
      {"UTF-16 BE", Utf16(u"last_name;first_name\nŁuk;Ęwa\n", true), "LUK,EWA;"},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(Typed(c.bytes)), c.names) << c.what;
}

TEST(RosterCsv, SaysWhatItReadAndChanged) {
  const school::RosterReading cp1252 = ReadRosterCsv(
      "last_name,first_name\nGarc\xED"
      "a,Ann\n",
      nullptr);
  ASSERT_EQ(cp1252.notes.size(), 1u);
  EXPECT_NE(cp1252.notes[0].find("Windows-1252"), std::string::npos);
  // The same name in UTF-8 gives no note, so the note above comes from the encoding and not from
  // the accent.
  EXPECT_TRUE(ReadRosterCsv("last_name,first_name\nGarcía,Ann\n", nullptr).notes.empty());

  const school::TypedRoster roster = Typed("last_name,first_name\nO'Brien,Seán\nLee,ANN\nkim,bo\n");
  ASSERT_EQ(roster.changes.size(), 2u);  // letter case alone is no change
  EXPECT_EQ(roster.changes[0].written, "O'Brien");
  EXPECT_EQ(roster.changes[0].typed, "OBRIEN");
  EXPECT_EQ(roster.changes[1].written, "Seán");
  // The shown name keeps the accent and apostrophe, first name before last, although the typed
  // form has lost both.
  EXPECT_EQ(roster.pupils[0].shown, "Seán O'Brien");
}

TEST(RosterCsv, WholeListProblems) {
  const school::NameColumns other{"Nom", "Prenom"};
  EXPECT_EQ(ReadRosterCsv("", nullptr).problem, "the list is empty");
  EXPECT_EQ(ReadRosterCsv("\xEF\xBB\xBF\r\n\r\n", nullptr).problem, "the list is empty");
  EXPECT_NE(ReadRosterCsv("name,form\nAnn Lee,5B\n", nullptr).problem, "");
  EXPECT_NE(ReadRosterCsv("last_name,form\nLee,5B\n", nullptr).problem.find("first names"), std::string::npos);
  // Columns passed in replace the known headers: last_name and first_name no longer count once Nom
  // and Prenom are asked for.
  EXPECT_NE(ReadRosterCsv("last_name,first_name\nLee,Ann\n", &other).problem, "");
  EXPECT_EQ(Names(Typed("Nom;Prenom\nLee;Ann\n", &other)), "LEE,ANN;");
}

TEST(RosterCsv, RefusedLinesWithTheirNumbers) {
  const school::TypedRoster roster = Typed(
      "last_name,first_name,pin\n"
      "Lee,Ann,1234\n"
      ",Bo,\n"
      "Kim,B0,\n"
      "Иванов,Иван,\n"
      "LEE,ann,\n"
      "Park,Jin,12a4\n"
      "Cho,Min,\n");
  EXPECT_EQ(Names(roster), "LEE,ANN;CHO,MIN;");
  ASSERT_EQ(roster.refused.size(), 5u);
  const char* expected[] = {
      "line 3: the last name is empty",
      "line 4: the first name holds a digit",
      "line 5: the last name has no letter the tutor can type",
      "line 6: types the same names as line 2",
      "line 7: the PIN is not 4 digits",
  };
  for (std::size_t i = 0; i < 5; ++i) {
    // rfind from position 0 returns 0 only if the text begins with the expected words, so a
    // refusal may go on with more detail.
    EXPECT_EQ(school::RefusalText(roster.refused[i]).rfind(expected[i], 0), 0u)
        << school::RefusalText(roster.refused[i]);
  }
  EXPECT_EQ(roster.pupils[0].pinHash, "hash-of-1234");
  // An empty PIN leaves the hash empty; the hasher's result for it would have been "hash-of-".
  EXPECT_EQ(roster.pupils[1].pinHash, "");
}

TEST(RosterCsv, TypedColumnsTellTwinsApart) {
  const std::string twins =
      "last_name,first_name,typed_last,typed_first\n"
      "Lee,Ann,,\n"
      "Lee,Ann,,Annb\n"
      "Lee,Ann,Lee2,\n";
  const school::TypedRoster roster = Typed(twins);
  EXPECT_EQ(Names(roster), "LEE,ANN;LEE,ANNB;");
  ASSERT_EQ(roster.refused.size(), 1u);
  EXPECT_EQ(roster.refused[0].line, 4);
  EXPECT_EQ(roster.refused[0].reason, "the last name to type holds a digit");
}

TEST(RosterCsv, TenThousandLines) {
  std::string bytes = "last_name,first_name\n";
  for (int i = 0; i < 10000; ++i) {
    std::string last;
    // Writes i in base 26, lowest digit first, padded with A to four letters: 27 gives BBAA. Four
    // letters allow 456976 names, so all 10000 differ and none is refused as a duplicate.
    for (int n = i; last.size() < 4; n /= 26) last += static_cast<char>('A' + n % 26);
    bytes += last + ",Pupil\r\n";
  }
  const school::TypedRoster roster = Typed(bytes);
  EXPECT_EQ(roster.pupils.size(), 10000u);
  EXPECT_TRUE(roster.refused.empty());
}

TEST(RosterCsv, ComparedWithTheListBefore) {
  const std::vector<school::RosterPupil> before = {{"LEE", "ANN", "", ""}, {"KIM", "BO", "", ""}};
  const std::vector<school::RosterPupil> after = {
      {"LEE", "ANN", "", ""}, {"CHO", "MIN", "", ""}, {"PARK", "JIN", "", ""}};
  // Lee is in both lists, Cho and Park only in the new one, Kim only in the old one.
  const school::RosterChange change = school::CompareRosters(before, after);
  EXPECT_EQ(change.added, 2);
  EXPECT_EQ(change.kept, 1);
  EXPECT_EQ(change.takenOff, 1);
}

}  // namespace

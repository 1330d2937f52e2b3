/*
 * Pins the text form of one history line: twelve comma-separated columns, written by FormatLine
 * and read by ParseLine. The tests go through both directions, so a change to one function must be
 * matched in the other. Lines with a fault must be refused whole, while harmless differences in
 * quoting or line end must give an equal Line.
 */
#include "history/history_line.h"

#include <gtest/gtest.h>

namespace history {
namespace {

Line AnAnswer() {
  Line line;
  line.time = "2027-01-05T09:12:44+01:00";
  line.last = "LEE";
  line.first = "ANN";
  line.topic = 1;
  line.problem = "3/8+1/8";
  line.answer = "4/16";
  line.mistake = "denominators-added";
  return line;
}

TEST(HistoryLine, AnswersAndPracticesAreWrittenInTheHeadersColumns) {
  EXPECT_EQ(FormatLine(AnAnswer()),
            "2027-01-05T09:12:44+01:00,LEE,ANN,1,answer,3/8+1/8,4/16,0,denominators-added,,,\n");
  // The copy still holds a problem, an answer and a mistake, yet those columns come out empty: the
  // kind decides which columns are filled.
  Line practice = AnAnswer();
  practice.kind = Kind::Practice;
  practice.topic = 10;
  practice.tried = 24;
  practice.correct = 18;
  practice.percent = 75;
  EXPECT_EQ(FormatLine(practice), "2027-01-05T09:12:44+01:00,LEE,ANN,10,practice,,,,,24,18,75\n");
}

TEST(HistoryLine, ALineReadsBackAsWritten) {
  Line right = AnAnswer();
  right.right = true;
  right.mistake.clear();
  for (const Line& line : {AnAnswer(), right}) {
    std::string text = FormatLine(line);
    // ParseLine is given the line without the line feed that FormatLine adds.
    text.pop_back();
    EXPECT_EQ(ParseLine(text), line) << text;
  }
}

TEST(HistoryLine, FieldsThatCsvOrASpreadsheetWouldMisreadAreQuoted) {
  Line line = AnAnswer();
  line.answer = "=1+1";
  line.problem = "a,\"b\"";
  std::string text = FormatLine(line);
  // The commas in the search text show that the quotes wrap the whole field, with inner quotes
  // doubled. The field starting with = also gets an apostrophe, so that a spreadsheet takes it as
  // text and not as a formula.
  EXPECT_NE(text.find(",\"a,\"\"b\"\"\","), std::string::npos) << text;
  EXPECT_NE(text.find(",\"'=1+1\","), std::string::npos) << text;
}

TEST(HistoryLine, LinesThatDoNotParseAreRefused) {
  // After the empty text come lines of 11 and 13 fields. The others each break one rule: the time,
  // the month, the topic, the kind, a right flag other than 0 or 1, a count that is no number, an
  // empty last name, and a quote that is never closed.
  for (const char* text : {"", "2027-01-05T09:12:44+01:00,LEE,ANN,1,answer,3/8+1/8,4/16,0,other,,",
                           "2027-01-05T09:12:44+01:00,LEE,ANN,1,answer,3/8+1/8,4/16,0,other,,,,",
                           "yesterday,LEE,ANN,1,answer,3/8+1/8,4/16,0,other,,,",
                           "2027-13-05T09:12:44+01:00,LEE,ANN,1,answer,3/8+1/8,4/16,0,other,,,",
                           "2027-01-05T09:12:44+01:00,LEE,ANN,x,answer,3/8+1/8,4/16,0,other,,,",
                           "2027-01-05T09:12:44+01:00,LEE,ANN,1,guess,3/8+1/8,4/16,0,other,,,",
                           "2027-01-05T09:12:44+01:00,LEE,ANN,1,answer,3/8+1/8,4/16,2,other,,,",
                           "2027-01-05T09:12:44+01:00,LEE,ANN,1,practice,,,,,a,1,2",
                           "2027-01-05T09:12:44+01:00,,ANN,1,answer,3/8+1/8,4/16,0,other,,,",
                           "2027-01-05T09:12:44+01:00,\"LEE,ANN,1,answer,3/8+1/8,4/16,0,other,,,"})
    EXPECT_FALSE(ParseLine(text)) << text;
}

// A line as the tutor writes it and the same line with its fields quoted,
// or with a spreadsheet's CRLF, read as one.
TEST(HistoryLine, PlainAndQuotedFieldsReadAlike) {
  const struct {
    const char *plain, *other;
  } pairs[] = {
      {"2027-01-05T09:12:44+01:00,LEE,ANN,1,answer,3/8+1/8,4/16,0,denominators-added,,,",
       "\"2027-01-05T09:12:44+01:00\",\"LEE\",\"ANN\",\"1\",\"answer\",\"3/8+1/8\",\"4/16\",\"0\","
       "\"denominators-added\",\"\",\"\",\"\""},
      {"2027-01-05T09:12:44+01:00,LEE,ANN,1,answer,3/8+1/8,4/16,0,denominators-added,,,",
       "2027-01-05T09:12:44+01:00,LEE,ANN,1,answer,3/8+1/8,4/16,0,denominators-added,,,\r"},
      {"2027-01-05T09:12:44+01:00,LEE,ANN,2,practice,,,,,10,8,80",
       "2027-01-05T09:12:44+01:00,LEE,\"ANN\",2,practice,,,,,10,8,\"80\""},
  };
  for (const auto& pair : pairs) {
    const auto plain = ParseLine(pair.plain), other = ParseLine(pair.other);
    ASSERT_TRUE(plain) << pair.plain;
    ASSERT_TRUE(other) << pair.other;
    EXPECT_EQ(*plain, *other) << pair.other;
    // Writing gives the plain form back exactly. As both parsed lines are equal, a line read in
    // quoted form is written plain too.
    EXPECT_EQ(FormatLine(*plain), std::string(pair.plain) + "\n");
  }
}

TEST(HistoryLine, TimesCarryTheirOffset) {
  EXPECT_EQ(FormatTime(1798535564, 60), "2026-12-29T10:12:44+01:00");
  // The offset is in minutes: 09:12:44 UTC less 330 minutes is 03:42:44.
  EXPECT_EQ(FormatTime(1798535564, -330), "2026-12-29T03:42:44-05:30");
  EXPECT_EQ(ParseTime("2026-12-29T10:12:44+01:00"), 1798535564);
  EXPECT_EQ(ParseTime("2026-12-29T09:12:44Z"), 1798535564);
  // A time without an offset names no single moment, so it is refused, not taken as UTC.
  EXPECT_EQ(ParseTime("2026-12-29 10:32:44"), std::nullopt);
}

}  // namespace
}  // namespace history

// Topic indexes as requests write them: every index the catalogue holds, and
// nothing else.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/topic_catalogue.h"

namespace {

TEST(TopicIndex, ReadsEveryIndexOfTheCatalogueAndNoOther) {
  for (int index = 0; index < catalogue::kTopicCount; ++index) {
    int read = -1;
    EXPECT_TRUE(catalogue::ParseIndex(std::to_string(index), read)) << index;
    EXPECT_EQ(read, index);
  }
  // The long row of nines overflows an int, so it must be refused rather than wrap round to some
  // index.
  const char* const refused[] = {
      "", "-1", "+1", " 1", "1 ", "1a", "0x1", "1.0", "99999999999999999999",
  };
  for (const char* text : refused) {
    // Set to a value no index has, so that the second check shows a refusal leaves the caller's
    // variable untouched.
    int read = -7;
    EXPECT_FALSE(catalogue::ParseIndex(text, read)) << '"' << text << '"';
    EXPECT_EQ(read, -7) << text;
  }
  int read = -7;
  EXPECT_FALSE(catalogue::ParseIndex(std::to_string(catalogue::kTopicCount), read)) << "one past the last";
}

}  // namespace

#include "import/name_text.h"

#include <gtest/gtest.h>

namespace {

TEST(NameText, LettersWithoutAWindows1252FormAreWrittenAsTheirBaseLetterAndTold) {
  std::vector<std::string> told;
  // é, ö and Š are in the code page; Ł, ő and ź are not; a comma would cut the field.
  EXPECT_EQ(source_name("Łódź Šibenik, Győr é", told),
            "L\xF3"
            "dz \x8Aibenik  Gyor \xE9");
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[0], "'\xC5\x81' (U+0141) written as 'L'");
  told.clear();
  EXPECT_EQ(source_name("Москва", told), "??????");
  EXPECT_EQ(told.size(), 6u);
}

TEST(NameText, NotesHoldNothingTheReadersWouldTake) {
  EXPECT_EQ(note_text("way 12, [Generale] km 3-4 \xC5\x81"), "way 12, (Generale) km 3-4 L");
}

}  // namespace

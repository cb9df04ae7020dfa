#include "diagnostics/warning_kinds.h"

#include <gtest/gtest.h>

#include <string>

#include "diagnostics/engine.h"

namespace {

// Each name finds its own kind back: two entries of one name, or a name that is no option's
// word, would make -Wno-NAME silence the wrong kind or none.
TEST(WarningKinds, EachNameFindsItsKindBack) {
  for (const warning_kind_entry& k : warning_kinds()) {
    EXPECT_EQ(warning_named(k.name), k.kind) << k.name;
    EXPECT_STREQ(name_of(k.kind), k.name);
    EXPECT_FALSE(std::string(k.help).empty()) << k.name;
    EXPECT_EQ(std::string(k.name).find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string::npos)
        << k.name;
  }
  for (const char* wrong : {"", "bogus", "unknown_row", "Unknown-row", "unknown-row "})
    EXPECT_FALSE(warning_named(wrong)) << '"' << wrong << '"';
}

// The modelled run's lateness is the one kind told only when asked for.
TEST(WarningKinds, OnlyTheModelledRunIsOffByDefault) {
  EXPECT_EQ(off_by_default(), std::set<warning_kind>{warning_kind::timetable_model});
}

// A warning carries its kind's name, which is what the engine silences it by.
TEST(WarningKinds, AWarningIsSilencedByItsKindAlone) {
  for (const warning_kind_entry& k : warning_kinds()) {
    std::vector<diagnostic> kept;
    diagnostic_engine engine(keeper(kept), warning_settings{{k.kind}, false, {}});
    for (const warning_kind_entry& other : warning_kinds())
      engine.report(warning_at({"t.txt", 1, 1, "x"}, other.kind, "d"));
    ASSERT_EQ(kept.size(), warning_kinds().size() - 1) << k.name;
    for (const diagnostic& d : kept) EXPECT_NE(d.name, k.name);
  }
}

}  // namespace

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

// Every kind is told unless silenced; the name given up for the modelled run's lateness still
// reads, as the kind that tells it now.
TEST(WarningKinds, EveryKindIsOnByDefaultAndTheFormerNameReads) {
  EXPECT_TRUE(off_by_default().empty());
  EXPECT_EQ(warning_named("timetable-model"), warning_kind::timetable);
  EXPECT_EQ(warning_named("timetable-tight"), warning_kind::timetable_tight);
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

/*
 * Tests the cap's parts alone and through the engine: the wording and digit grouping of the
 * held-back line, the per-kind trim of a list, and the engine's total and per-kind limits with
 * exact counts. It also tests counts merged in from elsewhere under the warning settings, and the
 * tenth that diagnostic_cap::of takes.
 */
#include "diagnostics/cap.h"

#include <gtest/gtest.h>

#include <sstream>

#include "diagnostics/engine.h"

namespace {

// The line number is also put in the detail, so warnings of one kind can be told apart.
diagnostic warning(warning_kind kind, int line) {
  return warning_at({"t.txt", line, 1, "x"}, kind, "w" + std::to_string(line));
}

// An error of a recorded code; with no name, its kind for the cap is "E" and its code.
diagnostic error(int32_t code, int line) { return fault_at({"t.txt", line, 1, "x"}, code); }

TEST(HeldBackLine, CountsEachKindWithItsGroupedNumber) {
  struct line_case {
    held_back held;
    std::string line;
  } cases[] = {
      {{}, ""},
      {{{"unknown-row", severity::warning, 999000}}, "and 999,000 more unknown-row warnings"},
      {{{"", severity::error, 1}}, "and 1 more error"},
      {{{"range", severity::warning, 1},
        {"", severity::error, 1234567},
        {"range", severity::error, 12}},
       "and 1 more range warning, 1,234,567 more errors, 12 more range errors"},
      {{{"off-grid", severity::warning, 0}}, ""},
  };
  // Entries print in held order, an error with no name reads just "errors", and a zero count is
  // skipped, which leaves the line empty.
  for (const line_case &c : cases) EXPECT_EQ(held_back_line(c.held), c.line);
}

TEST(KeepFirstOfEachKind, KeepsTheFirstOfEachKindInOrderAndCountsTheRest) {
  std::vector<diagnostic> list = {warning(warning_kind::range, 1),
                                  error(25, 2),
                                  warning(warning_kind::range, 3),
                                  warning(warning_kind::range, 4),
                                  program_message("told always"),
                                  error(25, 5),
                                  error(16, 6),
                                  warning(warning_kind::off_grid, 7)};
  held_back held;
  keep_first_of_each_kind(list, 2, held);
  std::vector<int> lines;
  for (const diagnostic &d : list) lines.push_back(d.where.line);
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 0, 5, 6, 7}));
  EXPECT_EQ(held_back_line(held), "and 1 more range warning");
}

// A cap of 4 in all and 2 of one kind: the third range warning is held back by its kind, the fifth
// fault of the run by the total, and the counts are all of them.
TEST(DiagnosticCap, TheEngineTellsTheFirstAndCountsTheRestExactly) {
  std::vector<diagnostic> kept;
  diagnostic_engine engine(keeper(kept), {{}, false, {4, 2}});
  for (int line = 1; line <= 3; ++line) engine.report(warning(warning_kind::range, line));
  engine.report(program_message("the program's own words are never held back"));
  engine.report(error(25, 10));
  engine.report(warning(warning_kind::off_grid, 11));
  for (int line = 12; line <= 20; ++line) engine.report(warning(warning_kind::unknown_row, line));
  engine.report(error(16, 21));
  std::vector<int> lines;
  for (const diagnostic &d : kept) lines.push_back(d.where.line);
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 0, 10, 11}));
  EXPECT_EQ(engine.errors(), 2);
  // Counts include held ones: 3 range, 1 off-grid and 9 unknown-row warnings make 13.
  EXPECT_EQ(engine.warnings(), 13);
  engine.tell_held_back();
  ASSERT_EQ(kept.size(), 6u);
  std::ostringstream printed;
  print_diagnostic(printed, kept.back());
  EXPECT_EQ(printed.str(),
            "scenario-compiler: and 1 more range warning, 9 "
            "more unknown-row warnings, 1 more "
            "error (--max-diagnostics 0 tells all)\n");
  EXPECT_EQ(kept.back().level, severity::error);  // it counts an error
  // Told once.
  engine.tell_held_back();
  EXPECT_EQ(kept.size(), 6u);
}

TEST(DiagnosticCap, NoLimitTellsEverything) {
  std::vector<diagnostic> kept;
  // of(0) gives {0, 0}, so neither limit applies and all 5000 pass.
  diagnostic_engine engine(keeper(kept), {{}, false, diagnostic_cap::of(0)});
  for (int line = 1; line <= 5000; ++line) engine.report(warning(warning_kind::range, line));
  engine.tell_held_back();
  EXPECT_EQ(kept.size(), 5000u);
}

TEST(DiagnosticCap, CountsHeldBackElsewhereFollowTheSettings) {
  const held_back held = {{"unknown-row", severity::warning, 500},
                          {"range", severity::warning, 7},
                          {"", severity::error, 3}};
  struct settings_case {
    warning_settings settings;
    int errors, warnings;
    std::string line;
  } cases[] = {
      {{},
       3,
       507,
       "and 500 more unknown-row warnings, 7 more range warnings, 3 more "
       "errors"},
      {{{warning_kind::unknown_row}, false, {}}, 3, 7, "and 7 more range warnings, 3 more errors"},
      {{{}, true, {}},
       510,
       0,
       "and 500 more unknown-row errors, 7 more range errors, 3 more errors"},
  };
  for (const settings_case &c : cases) {
    std::vector<diagnostic> kept;
    diagnostic_engine engine(keeper(kept), c.settings);
    // Silencing unknown-row drops its 500 from both counts and from the line. Under werror all 510
    // become errors, and the nameless 3 stay their own entry because hold merges by name as well
    // as level.
    engine.report_held(held);
    EXPECT_EQ(engine.errors(), c.errors);
    EXPECT_EQ(engine.warnings(), c.warnings);
    EXPECT_EQ(held_back_line(engine.held()), c.line);
  }
}

TEST(DiagnosticCap, MaxDiagnosticsKeepsATenthOfOneKind) {
  struct of_case {
    size_t asked, total, per_kind;
  } cases[] = {{1000, 1000, 100}, {0, 0, 0}, {1, 1, 1}, {25, 25, 3}};
  for (const of_case &c : cases) {
    const diagnostic_cap cap = diagnostic_cap::of(c.asked);
    EXPECT_EQ(cap.total, c.total);
    EXPECT_EQ(cap.per_kind, c.per_kind);
  }
}

}  // namespace

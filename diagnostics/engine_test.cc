/*
 * Tests how the engine treats warnings under its settings and how it passes on messages that are
 * told but not counted. It also tests the printer's named flag.
 */
#include "diagnostics/engine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

diagnostic warning(warning_kind kind) {
  return warning_at({"t.txt", 3, 1, "pendnza, 100, 5"}, kind, "no row starts with \"pendnza\"");
}

TEST(DiagnosticEngine, SettingsSilenceOrRaiseWarningsAndTheCountsFollow) {
  struct settings_case {
    warning_settings settings;
    int kept, errors, warnings;
    severity level;  // of the warning kept
  };
  // Each case reports one unknown-row warning, one range warning and error 16. Silencing drops the
  // first, and report returns false for it. werror turns both warnings into errors. With both
  // settings, only the range warning and the error remain, both as errors.
  for (const settings_case& c : {
           settings_case{{}, 3, 1, 2, severity::warning},
           settings_case{{{warning_kind::unknown_row}, false, {}}, 2, 1, 1, severity::warning},
           settings_case{{{}, true, {}}, 3, 3, 0, severity::error},
           settings_case{{{warning_kind::unknown_row}, true, {}}, 2, 2, 0, severity::error},
       }) {
    std::vector<diagnostic> kept;
    diagnostic_engine engine(keeper(kept), c.settings);
    EXPECT_EQ(engine.report(warning(warning_kind::unknown_row)), c.kept == 3);
    engine.report(warning(warning_kind::range));
    engine.report(fault_at({"t.txt", 9, 1, "segnale, 1"}, 16, 1));
    EXPECT_EQ(kept.size(), static_cast<size_t>(c.kept));
    EXPECT_EQ(engine.errors(), c.errors);
    EXPECT_EQ(engine.warnings(), c.warnings);
    // The first kept diagnostic is the unknown-row warning, or the range warning when unknown-row
    // is silenced.
    EXPECT_EQ(kept.front().level, c.level);
  }
}

TEST(DiagnosticEngine, TheProgramsOwnWordsAreToldNotCounted) {
  std::ostringstream out;
  diagnostic_engine engine(console_printer(out));
  engine.tell("cannot read R_linea.txt: no such file");
  engine.report(system_message(" Errore n. 1250"));
  engine.report(failure("cannot write out/a.dat: No space left on device"));
  EXPECT_EQ(out.str(),
            "scenario-compiler: cannot read R_linea.txt: no such file\n"
            " Errore n. 1250\n"
            "scenario-compiler: error: cannot write out/a.dat: No space left on device\n");
  // Only the failure counts: tell and the system message carry a message and so skip counting.
  EXPECT_EQ(engine.errors(), 1);
  EXPECT_EQ(engine.warnings(), 0);
}

TEST(DiagnosticEngine, APageShowsTheMessagesWithoutTheProgramsName) {
  std::ostringstream page;
  // With named false, the program's name is left off each message and each fault of no file;
  // places with a file print as before.
  print_diagnostic(page, program_message("cannot read R_linea.txt: no such file"), false);
  print_diagnostic(page, failure("cannot draw the route"), false);
  print_diagnostic(page, fault_at({"t.txt", 2, 1, "x"}, 1), false);
  EXPECT_EQ(page.str(),
            "cannot read R_linea.txt: no such file\n"
            "error: cannot draw the route\n"
            "t.txt:2:1: error 1: route length above 1000000 m\nx\n^\n");
}

}  // namespace

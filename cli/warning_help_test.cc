#include "cli/warning_help.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/manual.h"
#include "diagnostics/warning_kinds.h"
#include "testing/temp_folder.h"

namespace {

// Every kind is listed where a user looks it up: the README's table of kinds (a row that starts
// with the name in backquotes), the manual (a tagged paragraph whose tag is the name in bold)
// and check's help (the name in its column, its help after it).
TEST(WarningHelp, EveryKindIsInTheReadmeTheManualAndTheHelp) {
  const std::string readme = read_file(std::string(SC_SOURCE_DIR) + "/README.md");
  std::ostringstream manual;
  write_command_manual(manual);
  const std::string help = warning_kinds_help();
  for (const warning_kind_entry& k : warning_kinds()) {
    const std::string name = k.name;
    EXPECT_NE(readme.find("\n| `" + name + "` | "), std::string::npos) << name << " in README.md";
    std::string escaped;
    for (char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(manual.str().find("\n.TP\n\\fB" + escaped + "\\fR\n"), std::string::npos)
        << name << " in the manual";
    std::string column = "  " + name;
    column.resize(19, ' ');
    const std::string first_words = std::string(k.help).substr(0, 20);
    const size_t at = help.find(column);
    ASSERT_NE(at, std::string::npos) << name << " in the help";
    EXPECT_NE(help.find(first_words, at), std::string::npos) << name << ": " << help;
  }
}

// The help wraps each kind's text under its column.
TEST(WarningHelp, LongHelpIsWrappedUnderItsColumn) {
  const std::string help = warning_kinds_help();
  std::istringstream lines(help);
  int continued = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 85u) << line;
    if (line.starts_with("                   ")) {
      ++continued;
      EXPECT_NE(line[19], ' ') << line;
    } else {
      EXPECT_TRUE(line.starts_with("  ") && line[2] != ' ') << line;
    }
  }
  EXPECT_GT(continued, 0);
  EXPECT_NE(help.find("  timetable-tight  a leg the modelled run keeps with less slack than"),
            std::string::npos)
      << help;
}

}  // namespace

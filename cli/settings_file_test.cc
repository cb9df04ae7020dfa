/*
 * Tests read_settings_file on a table of file texts, each either taken as its words or refused
 * with the diagnostic it prints, then tests the commands end to end through run(). The end-to-end
 * test writes a line file and a train file into a temporary folder and rewrites the settings file
 * between runs, checking exit statuses and the error stream.
 */
#include "cli/settings_file.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/run_cli.h"
#include "testing/temp_folder.h"

namespace {

// A small line file with CRLF line endings; the end-to-end test also cuts off its closing section
// to append rows.
const std::string kLine =
    "[generale]\r\nlunghezza percorso,    20000\r\n[pendenze]\r\npendenza,  0,   0\r\n[fine]\r\n";
// A station named in UTF-8, and a speed off the 50 m grid (an off-grid warning).
const std::string kUtf8Train =
    "[generale]\r\nvelocita, 10, 100\r\naderenza, 0, 100\r\n"
    "stazione, 5000, 2, 400, 0,0,0, 2,1,0, 2,1,1, 60, 8,25,0, PONT\xC3\x88\r\n[fine]\r\n";

// One table row: an empty fault means the text must be taken and give exactly `words`.
struct settings_case {
  const char* name;
  std::string text;
  std::vector<std::string> words;  // when taken
  std::string fault;               // else, as printed, without the folder
};

// Lets gtest show a failing parameter by its case name instead of its bytes.
void PrintTo(const settings_case& c, std::ostream* os) { *os << c.name; }

class SettingsFile : public testing::TestWithParam<settings_case> {};

TEST_P(SettingsFile, IsTakenOrToldAtItsLine) {
  const settings_case& c = GetParam();
  temp_folder dir;
  write_file(dir.file("scenario-compiler.flags"), c.text);
  // The line file is never written: only its folder is used to find the settings beside it.
  const settings_file read = read_settings_file(dir.file("Mini_linea.txt"));
  EXPECT_EQ(read.path, dir.file("scenario-compiler.flags"));
  if (c.fault.empty()) {
    EXPECT_FALSE(read.fault.has_value());
    EXPECT_EQ(read.words, c.words);
    return;
  }
  // A refused file must leave no words, so nothing half-read reaches a run.
  ASSERT_TRUE(read.fault.has_value());
  EXPECT_TRUE(read.words.empty());
  std::ostringstream printed;
  print_diagnostic(printed, *read.fault);
  // The printed diagnostic starts with the file's path, then ":LINE:COLUMN: error: ", the message,
  // the line itself and a caret under the column.
  EXPECT_EQ(printed.str(), dir.file("scenario-compiler.flags") + c.fault);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFile,
    testing::Values(
        settings_case{"options_comments_and_blank_lines",
                      "# ours\r\n-Wno-overwrite\r\n\r\n  --encoding   utf-8  \r\n--werror\n"
                      "-Wtimetable-model\n--acceleration 0.5",
                      {"-Wno-overwrite", "--encoding", "utf-8", "--werror", "-Wtimetable-model",
                       "--acceleration", "0.5"},
                      ""},
        settings_case{"empty", "", {}, ""},
        settings_case{"a_cap", "--max-diagnostics 0\n", {"--max-diagnostics", "0"}, ""},
        settings_case{"a_cap_that_is_no_count",
                      "--max-diagnostics -5\n",
                      {},
                      ":1:1: error: --max-diagnostics takes a count of diagnostics (0: no "
                      "limit), not '-5'\n--max-diagnostics -5\n^\n"},
        settings_case{"a_run_option",
                      "-Wno-range\n  --out build\n",
                      {},
                      ":2:3: error: --out belongs to one run, not to the folder: give it on the "
                      "command line\n  --out build\n  ^\n"},
        settings_case{"a_misspelt_kind",
                      "-Wno-overwrit\n",
                      {},
                      ":1:1: error: unknown warning -Wno-overwrit; did you mean -Wno-overwrite?\n"
                      "-Wno-overwrit\n^\n"},
        settings_case{"two_options_on_a_line",
                      "--werror -Wno-range\n",
                      {},
                      ":1:1: error: one option a line: --werror and -Wno-range are two\n"
                      "--werror -Wno-range\n^\n"},
        settings_case{"an_unknown_encoding",
                      "--encoding latin1\n",
                      {},
                      ":1:1: error: unknown encoding latin1 (utf-8 or windows-1252)\n"
                      "--encoding latin1\n^\n"},
        settings_case{"a_rate_that_is_none",
                      "--deceleration fast\n",
                      {},
                      ":1:1: error: --deceleration takes a rate in m/s^2 above 0 and at most 10, "
                      "such as 0.5, not 'fast'\n--deceleration fast\n^\n"},
        settings_case{"a_value_missing",
                      "--encoding\n",
                      {},
                      ":1:1: error: option --encoding needs a value\n--encoding\n^\n"},
        settings_case{
            "not_an_option", "werror\n", {}, ":1:1: error: not an option: werror\nwerror\n^\n"}),
    [](const testing::TestParamInfo<settings_case>& test) { return std::string(test.param.name); });

// With no settings file in the folder nothing is read and nothing is wrong.
TEST(SettingsFile, NoFileIsNoSettings) {
  temp_folder dir;
  const settings_file read = read_settings_file(dir.file("Mini_linea.txt"));
  EXPECT_FALSE(read.fault.has_value());
  EXPECT_TRUE(read.words.empty());
}

// The commands take the folder's settings, and the command line adds to them.
TEST(SettingsFile, ChecksAndCompilesTakeItAndTheCommandLineAddsToIt) {
  temp_folder dir;
  const std::string line = dir.file("Mini_linea.txt"), train = dir.file("Mini_42-.txt");
  write_file(line, kLine);
  write_file(train, kUtf8Train);
  // Without settings the UTF-8 name is an error.
  EXPECT_EQ(run({"check", line, train}).status, 1);

  // From here on the folder's file sets the encoding and silences the off-grid warning, so the
  // same check passes with an empty error stream.
  write_file(dir.file("scenario-compiler.flags"), "--encoding utf-8\n-Wno-off-grid\n");
  cli_result clean = run({"check", line, train});
  EXPECT_EQ(clean.status, 0) << clean.err;
  EXPECT_EQ(clean.err, "");
  // The command line turns back on what the file silenced, and replaces its encoding.
  cli_result warned = run({"check", line, train, "-Woff-grid"});
  EXPECT_EQ(warned.status, 0);
  EXPECT_NE(warned.err.find("[-Woff-grid]"), std::string::npos) << warned.err;
  EXPECT_EQ(run({"check", line, train, "--encoding", "windows-1252"}).status, 1);

  temp_folder out;
  // --out belongs to one run, so it is given on the command line, where the file could not give
  // it.
  cli_result compiled = run({"compile", line, train, "--out", out.path()});
  EXPECT_EQ(compiled.status, 0) << compiled.err;
  cli_result shown = run({"inspect", out.file("Mini_42.sim")});
  EXPECT_NE(shown.out.find("PONT\xC3\x88"), std::string::npos) << shown.out;

  // The cap the folder sets is the editor's and the page's too; the command line's replaces it.
  std::string many = kLine.substr(0, kLine.size() - std::string("[fine]\r\n").size());
  for (int i = 0; i < 150; ++i) many += "pendnza, 100, 5\r\n";
  write_file(line, many + "[fine]\r\n");
  write_file(dir.file("scenario-compiler.flags"), "--encoding utf-8\n--max-diagnostics 0\n");
  // Counts the tags on the error stream, one for each warning told in full.
  auto told = [](const std::string& err) {
    size_t n = 0;
    for (size_t at = 0; (at = err.find("[-Wunknown-row]", at)) != std::string::npos; ++at) ++n;
    return n;
  };
  // The file's cap of 0 means no limit, so all 150 are told.
  EXPECT_EQ(told(run({"check", line, train}).err), 150u);
  // The command line's 200 replaces the file's 0; the 20 told in full and the 130 in the closing
  // count add up to the 150 rows.
  cli_result capped = run({"check", line, train, "--max-diagnostics", "200"});
  EXPECT_EQ(told(capped.err), 20u);
  EXPECT_NE(capped.err.find("scenario-compiler: and 130 more unknown-row warnings"),
            std::string::npos)
      << capped.err;
  // The short line file is put back for the runs that follow.
  write_file(line, kLine);

  // A fault in the file ends the run as wrong usage does, naming the file's line.
  write_file(dir.file("scenario-compiler.flags"), "--no-plan\n");
  cli_result refused = run({"check", line, train});
  EXPECT_EQ(refused.status, 2);
  // An rfind from 0 that returns 0 checks that the error stream starts with the file's path and
  // place.
  EXPECT_EQ(refused.err.rfind(dir.file("scenario-compiler.flags") + ":1:1: error: --no-plan "
                                                                    "belongs to one run",
                              0),
            0u)
      << refused.err;
}

}  // namespace

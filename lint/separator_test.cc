#include "lint/separator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

const std::string kLine = "[generale]\nlunghezza percorso, 10000\n[pendenze]\npendenza, 0, 0\n[fine]\n";
const std::string kTrain = "[generale]\nvelocita, 0, 100\naderenza, 0, 100\n[fine]\n";

// The line at `at` (from 1) of `file` replaced by `text`.
std::string with_line(const std::string& file, int at, const std::string& text) {
  size_t start = 0;
  for (int i = 1; i < at; ++i) start = file.find('\n', start) + 1;
  return file.substr(0, start) + text + file.substr(file.find('\n', start));
}

// Every warning of the scenario as NAME@FILE:LINE.
std::vector<std::string> told(const std::string& line, const std::string& train) {
  std::vector<std::string> out;
  for (const diagnostic& d : lint_scenario({"r_linea.txt", line}, {"r_1-.txt", train}, {}))
    out.push_back(d.name + "@" + d.where.file + ":" + std::to_string(d.where.line));
  return out;
}

struct separator_case {
  bool line_file;
  int at;
  const char* text;
  std::vector<std::string> told;
};

class Separator : public testing::TestWithParam<separator_case> {};

TEST_P(Separator, IsToldOnceAFileInsteadOfEachShiftedRow) {
  const separator_case& c = GetParam();
  EXPECT_EQ(c.line_file ? told(with_line(kLine, c.at, c.text), kTrain)
                        : told(kLine, with_line(kTrain, c.at, c.text)),
            c.told);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Separator,
    testing::Values(
        separator_case{false, 2, "velocita; 0; 100", {"separator@r_1-.txt:2"}},
        separator_case{false, 2, "velocita ;0;100\naderenza;0;100", {"separator@r_1-.txt:2"}},
        separator_case{true, 4, "pendenza; 0; 0", {"separator@r_linea.txt:4"}},
        // The route length takes "[pendenze]" as its number: the general section never
        // closes, and the gradient row is read in it, as the compiler reads it.
        separator_case{true, 2, "lunghezza percorso; 10000",
                       {"separator@r_linea.txt:2", "unknown-row@r_linea.txt:4"}},
        // A note with a semicolon starts no row; the text of a station may hold one.
        separator_case{false, 3, "nota; vedi sotto\naderenza, 0, 100", {}},
        separator_case{false, 3,
                       "stazione, 500, 8, 400, 0,0,0, 2,1,0, 2,1,1, 60, 8,25,0, ALFA; BETA\n"
                       "aderenza, 0, 100",
                       {}}));

TEST(Separator, SaysTheFixAndHowManyMoreLines) {
  const std::vector<diagnostic> ds = separator_warnings(
      {"r_1-.txt", "[generale]\nvelocita; 0; 100\nvelocita; 500; 80\naderenza;0;100\n"}, false);
  ASSERT_EQ(ds.size(), 1u);
  EXPECT_EQ(ds[0].where.line, 2);
  EXPECT_EQ(ds[0].where.column, 9);
  EXPECT_EQ(ds[0].detail,
            "a semicolon parts no fields: \"velocita; 0; 100\" is read as one keyword field, and "
            "its row takes its fields from the lines after it; separate fields with commas (2 "
            "more lines of this file are written so, not told again)");
}

}  // namespace

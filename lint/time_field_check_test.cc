#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lint/lint.h"

namespace {

const std::string kLine = "[generale]\nlunghezza percorso, 10000\n[fine]\n";

// The time-field warnings of a train file holding `row` on its third line, as COLUMN: DETAIL.
std::vector<std::string> time_warnings(const std::string& row) {
  const std::string train = "[generale]\nvelocita, 0, 100\n" + row + "\naderenza, 0, 100\n[fine]\n";
  std::vector<std::string> out;
  for (const diagnostic& d : lint_scenario({"r_linea.txt", kLine}, {"r_1-.txt", train}, {}))
    if (d.name == "time-field") {
      EXPECT_EQ(d.where.line, 3);
      // Cutting at ';' keeps the table free of the tail sentence that every detail repeats.
      out.push_back(std::to_string(d.where.column) + ": " + d.detail.substr(0, d.detail.find(';')));
    }
  return out;
}

struct time_case {
  std::string row;
  std::vector<std::string> told;
};

class TimeField : public testing::TestWithParam<time_case> {};

TEST_P(TimeField, TellsMinutesAndSecondsAbove59) {
  EXPECT_EQ(time_warnings(GetParam().row), GetParam().told);
}

// The station row's fields before its scheduled time, so the station cases differ only in hours,
// minutes, seconds and the last text.
const char kStation[] = "stazione, 500, 8, 400, 0,0,0, 2,1,0, 2,1,1, 60, ";

// For 7, 60, 90: 7 h plus 60 min is 8:00:00, and 90 s more gives 8:01:30. The same read-as text
// goes with both warnings, each at its own column.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeField,
    testing::Values(
        time_case{"orologio, 8   24   15", {}},
        time_case{"orologio, 7, 59, 59", {}},
        time_case{"orologio, 7, 75, 0", {"14: 75 minutes: read as 8:15:00"}},
        time_case{"orologio, 7, 0, 60", {"17: 60 seconds: read as 7:01:00"}},
        time_case{"orologio, 7, 60, 90", {"14: 60 minutes: read as 8:01:30",
                                          "18: 90 seconds: read as 8:01:30"}},
        // Hours read on past midnight: 25:10:00 is no other time.
        time_case{"orologio, 25, 10, 0", {}},
        time_case{std::string(kStation) + "8,25,0, ALFA", {}},
        time_case{std::string(kStation) + "0,0,0, ALFA", {}},
        time_case{std::string(kStation) + "8,62,0, ALFA", {"51: 62 minutes: read as 9:02:00"}},
        time_case{std::string(kStation) + "8,5,75, ALFA", {"53: 75 seconds: read as 8:06:15"}}));

TEST(TimeField, SaysWhatTheTimeBecomes) {
  const std::string train = "[generale]\norologio, 7, 75, 0\n[fine]\n";
  // Holds only when the row gives this one diagnostic of any name.
  const std::vector<diagnostic> ds = lint_scenario({"r_linea.txt", kLine}, {"r_1-.txt", train}, {});
  ASSERT_EQ(ds.size(), 1u);
  EXPECT_EQ(ds[0].name, "time-field");
  EXPECT_EQ(ds[0].detail, "75 minutes: read as 8:15:00; minutes and seconds above 59 carry over");
}

}  // namespace

/*
 * Tests the speed-board warnings. Each case builds a line file with its boards after one flat
 * gradient and a train file with its limits, then lints both files together. Only the
 * "speed-board" diagnostics are kept, and their FILE:LINE places are compared in the order told.
 * Two more tests check the printed text with its note and carets, and the row kind and metre that
 * each warning carries.
 */
#include "lint/speed_boards.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "lint/lint.h"

namespace {

// The line file with `boards` after its gradients, and the train file with `limits`.
std::vector<diagnostic> board_warnings(const std::string& boards, const std::string& limits) {
  const std::string line =
      "[generale]\nlunghezza percorso, 10000\n[pendenze]\npendenza, 0, 0\n" + boards + "[fine]\n";
  const std::string train = "[generale]\nnumero vetture, 8\n" + limits + "aderenza, 0, 100\n[fine]\n";
  std::vector<diagnostic> out;
  // Warnings of every other name are dropped, so a case lists only speed-board places.
  for (diagnostic& d : lint_scenario({"r_linea.txt", line}, {"r_1-.txt", train}, {}))
    if (d.name == "speed-board") out.push_back(std::move(d));
  return out;
}

// Each warning as FILE:LINE, in the order told.
std::string places(const std::vector<diagnostic>& ds) {
  std::string out;
  for (const diagnostic& d : ds)
    out += (out.empty() ? "" : " ") + d.where.file + ":" + std::to_string(d.where.line);
  return out;
}

struct board_case {
  const char* name;
  std::string boards;  // from line 5 of the line file
  std::string limits;  // from line 3 of the train file
  const char* told;    // the warnings' places
};

// Lets gtest name a failing case by its name field.
void PrintTo(const board_case& c, std::ostream* os) { *os << c.name; }

class SpeedBoard : public testing::TestWithParam<board_case> {};

TEST_P(SpeedBoard, IsToldWhereBoardAndLimitDisagree) {
  const board_case& c = GetParam();
  EXPECT_EQ(places(board_warnings(c.boards, c.limits)), c.told);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpeedBoard,
    testing::Values(
        board_case{"board_at_its_limit", "indicatori_vmax, 0, 100, 100, 100, 0, , , , 0\n",
                   "velocita, 0, 100\n", ""},
        board_case{"board_above_its_limit", "indicatori_vmax, 0, 150, 150, 150, 0, , , , 0\n",
                   "velocita, 0, 100\n", "r_linea.txt:5"},
        // The train's category is written nowhere: one category at the limit is enough.
        board_case{"one_category_at_the_limit", "indicatori_vmax, 0, 90, 95, 100, 0, , , , 0\n",
                   "velocita, 0, 95\n", ""},
        // An empty right board shows no speed of 0.
        board_case{"empty_right_board", "indicatori_vmax, 0, 140, 140, 140, 0, , , , 0\n",
                   "velocita, 0, 120\n", "r_linea.txt:5"},
        board_case{"right_board_above", "indicatori_vmax, 0, 100, 100, 100, 0, 150, 150, 150, 0\n",
                   "velocita, 0, 120\n", ""},
        board_case{"board_after_a_lower_limit",
                   "indicatori_vmax, 0, 100, 100, 100, 0, , , , 0\n"
                   "indicatori_vmax, 3000, 100, 100, 100, 0, , , , 0\n",
                   "velocita, 0, 100\nvelocita, 2000, 60\n", "r_linea.txt:6"},
        board_case{"raise_at_its_board",
                   "indicatori_vmax, 0, 60, 60, 60, 0, , , , 0\n"
                   "indicatori_vmax, 2000, 120, 120, 120, 0, , , , 0\n",
                   "velocita, 0, 60\nvelocita, 2000, 120\n", ""},
        // A board one cell ahead of its raise shows the raise, not a speed above the limit.
        board_case{"board_50_m_before_its_raise",
                   "indicatori_vmax, 0, 60, 60, 60, 0, , , , 0\n"
                   "indicatori_vmax, 1950, 120, 120, 120, 0, , , , 0\n",
                   "velocita, 0, 60\nvelocita, 2000, 120\n", ""},
        board_case{"board_100_m_before_its_raise",
                   "indicatori_vmax, 0, 60, 60, 60, 0, , , , 0\n"
                   "indicatori_vmax, 1900, 120, 120, 120, 0, , , , 0\n",
                   "velocita, 0, 60\nvelocita, 2000, 120\n", "r_linea.txt:6 r_1-.txt:4"},
        board_case{"board_after_its_raise",
                   "indicatori_vmax, 0, 60, 60, 60, 0, , , , 0\n"
                   "indicatori_vmax, 2050, 120, 120, 120, 0, , , , 0\n",
                   "velocita, 0, 60\nvelocita, 2000, 120\n", "r_1-.txt:4"},
        board_case{"limit_lowered_without_a_board",
                   "indicatori_vmax, 0, 60, 60, 60, 0, , , , 0\n",
                   "velocita, 0, 60\nvelocita, 2000, 40\n", ""},
        // Rows out of order are told by row-order; the limits are compared by place.
        board_case{"limits_out_of_file_order",
                   "indicatori_vmax, 0, 60, 60, 60, 0, , , , 0\n"
                   "indicatori_vmax, 3000, 120, 120, 120, 0, , , , 0\n",
                   "velocita, 3000, 120\nvelocita, 0, 60\n", ""},
        board_case{"line_without_boards", "", "velocita, 0, 60\nvelocita, 2000, 120\n", ""},
        // The rows after a semicolon shift: what is read is not what was meant.
        board_case{"train_file_with_semicolons",
                   "indicatori_vmax, 0, 150, 150, 150, 0, , , , 0\n",
                   "velocita; 0; 10\nvelocita, 0, 100\n", ""}));

// The board at 1000 is read for 150, the lowest of 150, 160 and 170. It is compared with the 100
// in force, because 3000 lies beyond 1050. The caret at column 24 marks the field holding that
// lowest speed. The raise to 160 at 3000 has no board between 2950 and 3000.
TEST(SpeedBoard, SaysBothSpeedsAndNotesTheLimitsRow) {
  std::ostringstream out;
  for (const diagnostic& d : board_warnings("indicatori_vmax, 1000, 150, 160, 170, 0, , , , 0\n",
                                            "velocita, 0, 100\nvelocita, 3000, 160\n"))
    print_diagnostic(out, d);
  EXPECT_EQ(out.str(),
            "r_linea.txt:5:24: warning: the speed board at 1000 m shows 150 km/h at the least, "
            "above the train's limit of 100 km/h where it stands [-Wspeed-board]\n"
            "indicatori_vmax, 1000, 150, 160, 170, 0, , , , 0\n"
            "                       ^\n"
            "r_1-.txt:3:14: note: the limit of 100 km/h is set here, from 0 m on\n"
            "velocita, 0, 100\n"
            "             ^\n"
            "r_1-.txt:4:17: warning: the limit rises from 100 km/h to 160 km/h at 3000 m, but no "
            "speed board stands from 2950 m to 3000 m to show it [-Wspeed-board]\n"
            "velocita, 3000, 160\n"
            "                ^\n");
}

// Board warnings come first, so ds[0] is the board's and ds[1] the raise's.
TEST(SpeedBoard, CarriesTheRowsKindAndPlace) {
  const std::vector<diagnostic> ds = board_warnings(
      "indicatori_vmax, 1000, 150, 150, 150, 0, , , , 0\n", "velocita, 0, 100\nvelocita, 3000, 160\n");
  // Stops the test before the indexing below when the count differs.
  ASSERT_EQ(ds.size(), 2u);
  EXPECT_EQ(ds[0].row_kind, "indicatori_vmax");
  EXPECT_EQ(ds[0].metre, 1000);
  EXPECT_EQ(ds[1].row_kind, "velocita");
  EXPECT_EQ(ds[1].metre, 3000);
}

}  // namespace

/*
 * Tests for slowdown and speed-cut rows: each case builds a train fixture, sometimes fills cells
 * first, runs the rows, then checks the error code, the error position and a text dump of every
 * non-empty cell. Where a row should be refused, a "sabbia, 3" row follows it. Record 86's short_1
 * staying 0 then shows that reading stopped at the refused row, and file_left shows the file was
 * still removed.
 */
#include <gtest/gtest.h>

#include "testing/train_fixture.h"

namespace {

// The arguments follow the order read_slowdown_fields reads: start, speed, length, then the three
// codes.
std::string slowdown(int32_t x, int32_t v, int32_t l, int32_t f_tt, int32_t f_ta, int32_t d_v) {
  return "rallentamento, " + std::to_string(x) + ", " + std::to_string(v) + ", " +
         std::to_string(l) + ", " + std::to_string(f_tt) + ", " + std::to_string(f_ta) + ", " +
         std::to_string(d_v);
}

// Used to mark a cell as taken by another object before a run.
track_cell object(uint8_t kind, int16_t value_1, int16_t value_2 = 0, int16_t value_3 = 0) {
  track_cell c;
  c.kind = kind;
  c.value_1 = value_1;
  c.value_2 = value_2;
  c.value_3 = value_3;
  return c;
}

// Every cell that is not empty, as "cell:kind/value_1/value_2/value_3".
std::string objects(const train_fixture& f) {
  std::string out;
  for (size_t c = 0; c < f.form.track_cells.size(); ++c) {
    const track_cell& t = f.form.track_cells[c];
    // A cell given only a value before the run still differs from an empty cell and appears in the
    // dump.
    if (t == track_cell{}) continue;
    if (!out.empty()) out += ' ';
    out += std::to_string(c) + ":" + std::to_string(t.kind) + "/" + std::to_string(t.value_1) +
           "/" + std::to_string(t.value_2) + "/" + std::to_string(t.value_3);
  }
  return out;
}

// Start 5000 m falls in cell 101 (5000 / 50 + 1) and the end, 6000 m, in cell 121. The warning
// board is at (3800 / 50) + 1 = 77, and the approach cells are 76 down to 73, numbered 1 to 4.
TEST(Slowdowns, TheWorkedExample) {
  train_fixture f;
  f.run({slowdown(5000, 60, 1000, 0, 1, 0)});
  EXPECT_EQ(f.form.error_code, 0);
  EXPECT_EQ(objects(f), "73:5/4/0/0 74:5/3/0/0 75:5/2/0/0 76:5/1/0/0 77:4/60/0/0 101:3/60/0/0 "
                        "121:2/60/0/0");
}

// A nonzero value_2_code also puts each approach cell's number into value_2, and start_end_code
// reaches value_3 of the start and end only, not the warning board.
TEST(Slowdowns, CodesGoIntoValue2And3OnlyWhereAsked) {
  struct code_case {
    int32_t f_tt, d_v;
    const char* objects;
  };
  for (const code_case& c :
       {// with d_v 0 value_2 keeps what it held (7 here)
        code_case{0, 0, "73:5/4/7/0 74:5/3/7/0 75:5/2/7/0 76:5/1/7/0 77:4/60/7/0 101:3/60/7/0 "
                        "121:2/60/7/0"},
        code_case{9, 3, "73:5/4/4/0 74:5/3/3/0 75:5/2/2/0 76:5/1/1/0 77:4/60/3/0 101:3/60/3/9 "
                        "121:2/60/3/9"}}) {
    train_fixture f;
    for (int cell : {73, 74, 75, 76, 77, 101, 121}) f.cell(cell).value_2 = 7;
    f.run({slowdown(5000, 60, 1000, c.f_tt, 1, c.d_v)});
    EXPECT_EQ(f.form.error_code, 0);
    EXPECT_EQ(objects(f), c.objects) << c.d_v;
  }
}

// The test is x > 1500, so 1500 m gets neither. At 1550 m the board lands at 350 / 50 + 1 = 8 and
// the approach cells at 7 down to 4.
TEST(Slowdowns, WarningBoardAndApproachOnlyAbove1500) {
  struct warning_case {
    int32_t x;
    const char* objects;
  };
  for (const warning_case& c :
       {warning_case{1500, "31:3/60/0/0 51:2/60/0/0"},
        warning_case{1550, "4:5/4/0/0 5:5/3/0/0 6:5/2/0/0 7:5/1/0/0 8:4/60/0/0 32:3/60/0/0 "
                           "52:2/60/0/0"}}) {
    train_fixture f;
    f.run({slowdown(c.x, 60, 1000, 0, 1, 0)});
    EXPECT_EQ(f.form.error_code, 0);
    EXPECT_EQ(objects(f), c.objects) << c.x;
  }
}

// 65536 + 60 and 65536 + 2 keep only their low 16 bits, 60 and 2.
TEST(Slowdowns, SixteenBitValuesKeepTheirLowBits) {
  train_fixture f;
  f.run({slowdown(5000, 65536 + 60, 1000, 65536 + 2, 0, 0)});
  EXPECT_EQ(f.form.error_code, 0);
  EXPECT_EQ(objects(f), "77:4/60/0/0 101:3/60/0/2 121:2/60/0/2");
}

// The board, start and end cells are tested in that order with codes 17, 18 and 19. Every test
// comes before any write, so the grid matches its copy.
TEST(Slowdowns, ATakenWarningStartOrEndCellLeavesTheGridUnchanged) {
  struct taken_case {
    int cell;
    int32_t code;
  };
  for (const taken_case& c : {taken_case{77, 17}, taken_case{101, 18}, taken_case{121, 19}}) {
    train_fixture f;
    f.cell(c.cell) = object(kind_signal, 50);
    std::vector<track_cell> before = f.form.track_cells;
    f.run({slowdown(5000, 60, 1000, 0, 1, 3), "sabbia, 3"});
    EXPECT_EQ(f.form.error_code, c.code);
    EXPECT_EQ(f.form.error_position, 5000);
    EXPECT_EQ(f.record(86).short_1, 0);
    EXPECT_TRUE(f.form.track_cells == before) << c.code;
    EXPECT_FALSE(f.file_left());
  }
}

// All four approach cells are tested before any is written, so cell 76 stays empty even though
// only 75 is taken.
TEST(Slowdowns, ATakenApproachCellRecords20AfterTheWrites) {
  train_fixture f;
  f.cell(75) = object(kind_signal, 50);
  f.run({slowdown(5000, 60, 1000, 0, 1, 0)});
  EXPECT_EQ(f.form.error_code, 20);
  EXPECT_EQ(f.form.error_position, 5000);
  EXPECT_EQ(objects(f), "75:1/50/0/0 77:4/60/0/0 101:3/60/0/0 121:2/60/0/0");
}

// A mountain marker counts as free and is overwritten by the start.
TEST(Slowdowns, AMountainCellGivesWay) {
  train_fixture f;
  f.cell(101).kind = kind_mountain_marker;
  f.run({slowdown(5000, 60, 1000, 0, 0, 0)});
  EXPECT_EQ(f.form.error_code, 0);
  EXPECT_EQ(f.cell(101).kind, kind_slowdown_start);
}

// -75 m gives -1.5 + 1 = -0.5 cells, which rounds to cell 0; -76 m gives about -0.52 and rounds to
// -1. An end of 88950 m falls in cell 1779 + 1 = 1780.
TEST(Slowdowns, CellsOutsideTheGridAreRefused) {
  struct outside_case {
    int32_t x, l;
    int32_t code;
  };
  for (const outside_case& c :
       {outside_case{-100, 1000, 32},  // start before 0 m
        // A start up to 75 m before 0 m rounds to cell 0, which exists.
        outside_case{-1, 1000, 0}, outside_case{-75, 1000, 0}, outside_case{-76, 1000, 32},
        // An end before the start, in the grid or before it, is not an end.
        outside_case{100, -200, 19}, outside_case{100, -175, 19}, outside_case{100, -100, 19},
        outside_case{80000, 8950, 0},                                  // end cell 1780, the last
        outside_case{80000, 9000, 35}}) {                              // end cell 1781
    train_fixture f;
    f.run({slowdown(c.x, 60, c.l, 0, 0, 0), "sabbia, 3"});
    EXPECT_EQ(f.form.error_code, c.code) << c.x << " " << c.l;
    if (c.code) {
      EXPECT_EQ(f.form.error_position, c.x);
      EXPECT_EQ(objects(f), "");
      EXPECT_EQ(f.record(86).short_1, 0);
      EXPECT_FALSE(f.file_left());
    }
  }
}

// An end cell at or before the start cell would leave a start with no end after it: refused
// with 19 at the start, before the start, the end or the warning board is written.
TEST(Slowdowns, AnEndNotAfterTheStartIsRefusedBeforeAnyWrite) {
  struct end_case {
    int32_t x, l;
    int32_t code;
  };
  // 9000 + 24 gives 181.48, which rounds to 181, the start's own cell.
  for (const end_case& c : {end_case{9000, 0, 19}, end_case{9000, 20, 19},
                            end_case{9000, -10, 19}, end_case{9000, 24, 19},
                            end_case{9000, 25, 0},  // 181.5 rounds to 182, the next cell
                            end_case{1525, 50, 19},  // 31.5 and 32.5 both round to 32
                            end_case{1525, 51, 0}, end_case{3000, 50, 0}}) {
    train_fixture f;
    f.run({slowdown(c.x, 60, c.l, 0, 1, 0), "sabbia, 3"});
    EXPECT_EQ(f.form.error_code, c.code) << c.x << " " << c.l;
    if (c.code) {
      EXPECT_EQ(f.form.error_position, c.x);
      EXPECT_EQ(objects(f), "") << c.x << " " << c.l;
      EXPECT_EQ(f.record(86).short_1, 0);  // the early exit: the sand row is not read
    } else {
      EXPECT_NE(objects(f), "");
    }
  }
}

// -50 m gives -1 + 1 = cell 0, and the end at 950 m gives cell 20.
TEST(Slowdowns, AStartJustBefore0mIsPlacedInCell0) {
  train_fixture f;
  f.run({slowdown(-50, 60, 1000, 0, 1, 0)});
  EXPECT_EQ(f.form.error_code, 0);
  // No warning board or approach cells: the start lies within 1500 m of the route's start.
  EXPECT_EQ(objects(f), "0:3/60/0/0 20:2/60/0/0");
}

// The cell is p / 50 rounded half to even: 2525 gives 50.5, which becomes 50, and 2475 gives 49.5,
// which also becomes 50. A value of 0 or below writes kind 13 and leaves value_1 as it was.
TEST(SpeedCuts, KindByValue) {
  struct cut_case {
    const char* row;
    const char* objects;
  };
  for (const cut_case& c : {cut_case{"abbattimento, 2500, 80", "50:12/80/0/0"},
                            cut_case{"abbattimento, 2500, 0", "50:13/5/0/0"},  // value_1 kept
                            cut_case{"abbattimento, 2500, -5", "50:13/5/0/0"},
                            cut_case{"abbattimento, 2525, 32767", "50:12/32767/0/0"},  // 50.5
                            cut_case{"abbattimento, 2475, 1", "50:12/1/0/0"},          // 49.5
                            cut_case{"abbattimento, 0, 1", "0:12/1/0/0 50:0/5/0/0"},
                            // up to 25 m before 0 m the cut still rounds to cell 0
                            cut_case{"abbattimento, -25, 1", "0:12/1/0/0 50:0/5/0/0"},
                            cut_case{"abbattimento, -1, 1", "0:12/1/0/0 50:0/5/0/0"}}) {
    train_fixture f;
    f.cell(50).value_1 = 5;
    f.run({c.row});
    EXPECT_EQ(f.form.error_code, 0) << c.row;
    EXPECT_EQ(objects(f), c.objects) << c.row;
  }
}

// The first cut takes the mountain cell 50. The second, at 2510 m (50.2, so cell 50), finds it
// taken.
TEST(SpeedCuts, AMountainCellGivesWayAndATakenOneRecords7) {
  train_fixture f;
  f.cell(50).kind = kind_mountain_marker;
  f.run({"abbattimento, 2500, 80", "abbattimento, 2510, 0", "sabbia, 3"});
  EXPECT_EQ(f.form.error_code, 7);
  EXPECT_EQ(f.form.error_position, 2510);
  EXPECT_EQ(f.cell(50).kind, kind_speed_cut_value);
  EXPECT_EQ(f.record(86).short_1, 0);
  EXPECT_FALSE(f.file_left());
}

// -26 m gives -0.52, which rounds to cell -1. 32768 does not fit 16 bits, so fit_int16 refuses it
// with 25.
TEST(SpeedCuts, RefusedBeforeTheRouteStartOrWhenTheValueDoesNotFit) {
  struct refused_case {
    const char* row;
    int32_t code;
  };
  for (const refused_case& c : {refused_case{"abbattimento, -50, 80", 32},
                                refused_case{"abbattimento, -26, 80", 32},
                                refused_case{"abbattimento, 2500, 32768", 25}}) {
    train_fixture f;
    f.run({c.row});
    EXPECT_EQ(f.form.error_code, c.code) << c.row;
    EXPECT_EQ(objects(f), "") << c.row;
    EXPECT_FALSE(f.file_left()) << c.row;
  }
}

}  // namespace

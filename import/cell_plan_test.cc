#include "import/cell_plan.h"

#include <gtest/gtest.h>

namespace {

TEST(CellPlan, ObjectsKeepTheirCellsAndMarkersApart) {
  cell_plan cells;
  // A station ending at 1000 m: stop cell 19, markers in cells 18 to 15.
  ASSERT_TRUE(cells.take_station(1000));
  EXPECT_FALSE(cells.take_board(900));  // cell 19, the stop cell
  EXPECT_TRUE(cells.take_board(850));   // cell 18 holds only a marker
  // A signal at 1150 m (cell 24) would mark cells 22, 20, 18 and 16: the station's markers.
  EXPECT_FALSE(cells.take_signal(1150));
  // At 1300 m (cell 27): markers 25, 23, 21, 19; a stop cell is no marker.
  EXPECT_TRUE(cells.take_signal(1300));
  EXPECT_FALSE(cells.take_signal(1400));  // cell 29 marks 27 (the signal's own cell) and 25
  EXPECT_FALSE(cells.take_board(1300));   // the signal's cell
  // Cells 0 and 1 hold the route's stamp; a signal under 350 m marks cells before 0.
  EXPECT_FALSE(cells.take_board(0));
  EXPECT_TRUE(cells.take_board(50));
  EXPECT_FALSE(cells.take_signal(300));
  EXPECT_TRUE(cells.take_signal(350));
}

}  // namespace

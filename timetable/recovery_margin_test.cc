#include "timetable/recovery_margin.h"

#include <gtest/gtest.h>

TEST(RecoveryMargin, ShareOfTheTimePlusTimePerDistance) {
  struct {
    double modelled, distance, percent, margin;
  } cases[] = {
      {600, 10000, 5, 30 + 9},       // a 10 km leg of 10 minutes
      {3600, 100000, 5, 180 + 90},   // 100 km in an hour: 1.5 min for the distance
      {600, 10000, 3, 18 + 9},       // a lower share
      {0, 0, 5, 0},                  // no leg, no margin
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(recovery_margin(c.modelled, c.distance, c.percent), c.margin)
        << c.modelled << " s over " << c.distance << " m at " << c.percent << " %";
  }
  EXPECT_DOUBLE_EQ(recovery_margin(600, 10000), 39);
}

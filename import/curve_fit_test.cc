#include "import/curve_fit.h"

#include <gtest/gtest.h>

#include "import/import_fixtures.h"

namespace {

TEST(CurveFit, ClassesAreTakenByTheNearestRadius) {
  const std::pair<double, int> cases[] = {{15000, 1}, {7000, 2}, {3000, 3}, {1200, 4},
                                          {600, 5},   {400, 6},  {150, 6}};
  for (const auto& [radius, kind] : cases) EXPECT_EQ(curve_class(radius), kind) << radius;
}

// circle.osm: 2 km east, a quarter circle of 1000 m to the left, 2 km north, a quarter circle
// of 500 m to the right, 1 km east.
TEST(CurveFit, QuarterCirclesOfKnownRadiusKeepTheirTurnAndSide) {
  const std::string file = fixture_file("circle");
  if (file.empty()) GTEST_SKIP() << "this build reads neither the fixture's XML nor its PBF";
  const journey j = make_journey(read_osm_file(file), "West", "North", {});
  ASSERT_EQ(j.curves.size(), 2u);
  EXPECT_FALSE(j.curves[0].right);
  EXPECT_EQ(j.curves[0].kind, 4);
  EXPECT_NEAR(j.curves[0].radius, 1000, 60);
  EXPECT_EQ(j.curves[0].start, 2000);
  EXPECT_EQ(j.curves[0].length, 1550);  // a quarter turn at 1000 m: 1571 m
  EXPECT_TRUE(j.curves[1].right);
  EXPECT_EQ(j.curves[1].kind, 5);
  EXPECT_NEAR(j.curves[1].radius, 500, 40);
  EXPECT_NEAR(j.curves[1].length, 785, 50);  // at 500 m: 785 m, on the grid
  // What the first row's rounding left is made up by the second: the two quarter turns cancel
  // to within about half a cell of the sharper class (0.05 rad).
  const double net = j.curves[0].length * 0.001 - j.curves[1].length * 0.002;
  EXPECT_NEAR(net, 0, 0.06);
  EXPECT_GE(j.curves[1].start, j.curves[0].start + j.curves[0].length);
}

}  // namespace

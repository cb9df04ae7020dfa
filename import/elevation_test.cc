#include "import/elevation.h"

#include <gtest/gtest.h>

#include "import/import_fixtures.h"
#include "testing/temp_folder.h"

namespace {

// A tile of 1201 x 1201 heights rising 1 m a column eastwards (1200 m over the degree), with a
// void in its north-west corner.
void write_tile(const std::string& path) {
  std::string bytes;
  for (int row = 0; row < 1201; ++row)
    for (int column = 0; column < 1201; ++column) {
      const int h = row < 2 && column < 2 ? -32768 : column;
      bytes += static_cast<char>((h >> 8) & 0xFF);
      bytes += static_cast<char>(h & 0xFF);
    }
  write_file(path, bytes);
}

TEST(Elevation, TilesAreReadBigEndianNorthRowFirstBetweenTheirPosts) {
  temp_folder folder;
  EXPECT_EQ(hgt_name(45, 10), "N45E010.hgt");
  EXPECT_EQ(hgt_name(-8, -70), "S08W070.hgt");
  write_tile(folder.file("N45E010.hgt"));
  hgt_tiles tiles(folder.path());
  EXPECT_NEAR(*tiles.height({45.5, 10.25}), 300, 1e-6);
  EXPECT_NEAR(*tiles.height({45.2, 10.2504}), 300.48, 1e-6);
  EXPECT_FALSE(tiles.height({45.9999, 10.0001}));  // the void
  EXPECT_FALSE(tiles.height({46.5, 10.5}));        // no tile
  EXPECT_EQ(tiles.missing(), std::vector<std::string>{"N46E010.hgt"});
}

TEST(Elevation, GradientsAreAveragedOverATrainLength) {
  // 20 m up over the first 1000 m, then level: 20 per mille, then 0, the change spread over
  // the train's length around 1000 m.
  const std::vector<std::pair<double, double>> heights = {{0, 100}, {1000, 120}, {3000, 120}};
  const std::vector<journey_gradient> g = gradients_from_heights(heights, 3000, 200);
  ASSERT_GE(g.size(), 3u);
  EXPECT_EQ(g.front().at, 0);
  EXPECT_EQ(g.front().per_mille, 20);
  EXPECT_EQ(g.back().per_mille, 0);
  EXPECT_GE(g[1].at, 900);
  EXPECT_LE(g.back().at, 1100);
}

TEST(Elevation, AJourneyTakesItsGradientsFromTheTilesWhereItsNodesHaveNoHeight) {
  const std::string file = fixture_file("circle");
  if (file.empty()) GTEST_SKIP() << "this build reads neither the fixture's XML nor its PBF";
  temp_folder folder;
  write_tile(folder.file("N45E010.hgt"));
  journey_options options;
  options.elevation_dir = folder.path();
  // circle.osm: 2 km east (1200 m a degree of longitude: 15 per mille), 2 km north (level).
  const journey j = make_journey(read_osm_file(file), "West", "North", options);
  EXPECT_EQ(j.gradients.front().per_mille, 15);
  auto at = [&](int32_t metre) {
    int g = 0;
    for (const journey_gradient& row : j.gradients)
      if (row.at <= metre) g = row.per_mille;
    return g;
  };
  EXPECT_EQ(at(1000), 15);
  EXPECT_EQ(at(4500), 0);
}

}  // namespace

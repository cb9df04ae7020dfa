#include "import/journey.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "import/import_fixtures.h"

namespace {

bool told(const std::vector<std::string>& notes, const std::string& part) {
  return std::any_of(notes.begin(), notes.end(),
                     [&](const std::string& n) { return n.find(part) != std::string::npos; });
}

// rules.osm: 7.86 km east in four ways (nodes every 393 m), the second drawn westwards.
void expect_rules(const journey& j) {
  EXPECT_EQ(j.length, 7850);
  EXPECT_NEAR(j.path_length, 20 * 393.0, 5);
  // Stations in running order, the two spellings of Łódź Widzew one station at its stop
  // position (node 12, 4716 m).
  ASSERT_EQ(j.stations.size(), 3u);
  EXPECT_EQ(j.stations[0].name, "Alpha");
  EXPECT_EQ(j.stations[1].position, 4700);
  EXPECT_EQ(j.stations[1].source_name,
            "L\xF3"
            "dz Widzew");
  EXPECT_EQ(j.stations[2].name, "Omega");
  EXPECT_EQ(j.stations[2].position, 7850);
  // 120, then the westward way's maxspeed:backward (100, not its forward 80), kept over the
  // way without maxspeed, then 140.
  ASSERT_EQ(j.speeds.size(), 3u);
  EXPECT_EQ(j.speeds[0].kmh, 120);
  EXPECT_EQ(j.speeds[1].kmh, 100);
  EXPECT_EQ(j.speeds[1].at, 2350);
  EXPECT_EQ(j.speeds[2].kmh, 140);
  EXPECT_EQ(j.speeds[2].at, 5500);
  EXPECT_TRUE(told(j.train_notes, "way 103 has no maxspeed"));
  // The tunnel way, from node 6 to node 10.
  ASSERT_EQ(j.tunnels.size(), 1u);
  EXPECT_EQ(j.tunnels[0].start, 2350);
  EXPECT_EQ(j.tunnels[0].end, 3950);
  // Signals: node 4 faces east on an eastward way, node 8 faces west on a westward way's
  // backward side (so east); node 5 faces west and is told.
  ASSERT_EQ(j.signals.size(), 2u);
  EXPECT_EQ(j.signals[0].node, 1005);
  EXPECT_EQ(j.signals[1].node, 1009);
  EXPECT_TRUE(told(j.train_notes, "signal node 1006 at 1965 m faces the other way"));
  EXPECT_TRUE(told(j.train_notes, "station Faraway (node 1024) is 1100 m off the path"));
  EXPECT_TRUE(told(j.train_notes, "(U+0141) written as 'L'"));
  // Milestones: km 12.3 at 786 m, then km 50.000 at 6288 m, which the first count misses.
  ASSERT_EQ(j.progressives.size(), 2u);
  EXPECT_EQ(j.progressives[0].start, 800);
  EXPECT_EQ(j.progressives[0].value, 12300);
  EXPECT_EQ(j.progressives[1].start, 6300);
  EXPECT_EQ(j.progressives[1].value, 50000);
  // ele 200 at node 14 and 223.6 at node 20: 10 per mille up, the line level before.
  EXPECT_EQ(j.gradients.front().per_mille, 0);
  EXPECT_EQ(j.gradients.back().per_mille, 10);
  EXPECT_GE(j.gradients.back().at, 5500);
  EXPECT_LE(j.gradients.back().at, 5800);
}

TEST(Journey, EachTagOfTheRulesFixtureBecomesItsRowOrANote) {
  if (!reads_osm_xml()) GTEST_SKIP() << "this build reads no OpenStreetMap XML";
  expect_rules(make_journey(read_osm_file(fixture_xml("rules")), "alpha", "OMEGA", {}));
}

TEST(Journey, ThePbfMadeFromTheFixtureGivesTheSameJourney) {
  if (!reads("PBF")) GTEST_SKIP() << "this build reads no PBF";
  if (!std::filesystem::exists(fixture_pbf("rules"))) GTEST_SKIP() << "no osmium to make the PBF";
  expect_rules(make_journey(read_osm_file(fixture_pbf("rules")), "Alpha", "Omega", {}));
}

TEST(Journey, TheShortestPathKeepsToMainTrackBesideAnEquallyShortSiding) {
  if (!reads("PBF") || !std::filesystem::exists(fixture_pbf("rules"))) GTEST_SKIP();
  const osm_data data = read_osm_file(fixture_pbf("rules"));
  const journey j = make_journey(data, "Alpha", "Omega", {});
  ASSERT_FALSE(j.path.points.empty());
  for (const path_point& p : j.path.points) EXPECT_NE(data.ways[p.way].id, 105);  // the siding
}

TEST(Journey, PlacesThatAreNotInTheDataAreAnsweredWithTheNamesItHolds) {
  if (!reads("PBF") || !std::filesystem::exists(fixture_pbf("rules"))) GTEST_SKIP();
  const osm_data data = read_osm_file(fixture_pbf("rules"));
  try {
    make_journey(data, "Alfa", "Omega", {});
    FAIL();
  } catch (const import_error& e) {
    EXPECT_STREQ(e.what(),
                 "--from Alfa: no station or stop of that name; did you mean 'Alpha'? "
                 "The data names: 'Alpha' 'Omega' 'Faraway' '\xC5\x81\xC3\xB3"
                 "d\xC5\xBA Widzew'");
  }
  EXPECT_THROW(make_journey(data, "45.5,10.0", "Omega", {}), import_error);  // 55 km off
  EXPECT_THROW(make_journey(data, "Alpha", "Alpha", {}), import_error);      // 0 m apart
  // A coordinate is the nearest point of a track: 100 m north of the line, 2 km along.
  const journey j = make_journey(data, "45.0009,10.0254", "Omega", {});
  EXPECT_NEAR(j.path_length, 7860 - 2000, 10);
}

}  // namespace

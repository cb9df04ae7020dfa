// The real extracts (testdata/osm/, © OpenStreetMap contributors, ODbL 1.0): journeys between
// two ends of lines, given as coordinates since the extracts hold no station nodes.
#include <gtest/gtest.h>

#include <set>

#include "import/import_fixtures.h"
#include "import/journey.h"
#include "import/speed_tags.h"

namespace {

struct real_journey {
  const char* from;
  const char* to;
  double walked;  // metres, from an independent walk of the same ways (a script's own
                  // Dijkstra and great-circle sum over the Overpass JSON)
};

// The Leobersdorfer Bahn from its south end to St. Pölten; the Westbahn across the extract.
const real_journey kJourneys[] = {
    {"48.0444854,15.7490051", "48.2091413,15.6163059", 29142.6},
    {"48.2226675,15.3434474", "48.1984547,15.8974439", 45825.8},
};

TEST(RealData, BothExportsGiveTheLengthOfAnIndependentWalkWithTheWaysSpeeds) {
  const osm_data overpass = read_osm_file(real_extract("sankt_poelten_overpass.json"));
  const osm_data geojson = read_osm_file(real_extract("sankt_poelten.geojson"));
  std::set<int> speeds_of_ways;
  for (const osm_way& w : overpass.ways)
    if (auto v = parse_maxspeed(tag(w.tags, "maxspeed"))) speeds_of_ways.insert(*v);
  for (const real_journey& r : kJourneys) {
    for (const osm_data* data : {&overpass, &geojson}) {
      const journey j = make_journey(*data, r.from, r.to, {});
      EXPECT_NEAR(j.path_length, r.walked, 50) << r.from;
      EXPECT_NEAR(j.length, r.walked, 50) << r.from;
      ASSERT_EQ(j.stations.size(), 2u);
      EXPECT_EQ(j.stations.back().position, j.length);
      for (const journey_speed& s : j.speeds)
        EXPECT_TRUE(speeds_of_ways.count(s.kmh)) << s.kmh << " km/h at " << s.at;
      EXPECT_GT(j.curves.size(), 5u);
      for (size_t i = 1; i < j.curves.size(); ++i)
        EXPECT_GE(j.curves[i].start, j.curves[i - 1].start + j.curves[i - 1].length);
    }
  }
}

}  // namespace

/*
 * Tests the two JSON readers and the content-based choice in read_osm_file. The same three nodes
 * and two ways are written once as Overpass JSON and once as GeoJSON. Both must give identical
 * ways, a shared middle node that keeps its tags, and a track graph of three vertices and two
 * segments. A table of broken inputs checks that each fault message names the file and the place
 * of the fault.
 */
#include "import/osm_file.h"

#include <gtest/gtest.h>

#include "import/track_graph.h"
#include "testing/temp_folder.h"

namespace {

// The same two ways meeting at one node, in each JSON form.
constexpr const char* kOverpass = R"({"elements": [
  {"type": "node", "id": 1, "lat": 45.0, "lon": 10.0},
  {"type": "node", "id": 2, "lat": 45.0, "lon": 10.01, "tags": {"railway": "signal"}},
  {"type": "node", "id": 3, "lat": 45.01, "lon": 10.01},
  {"type": "way", "id": 7, "nodes": [1, 2], "tags": {"railway": "rail", "maxspeed": "100"}},
  {"type": "way", "id": 8, "nodes": [2, 3], "tags": {"railway": "rail"}},
  {"type": "relation", "id": 9, "members": []}
]})";

// Positions here are [lon, lat], the reverse of Overpass order. Node 2's signal tag comes only
// from the Point feature whose @id names it.
constexpr const char* kGeoJson = R"({"type": "FeatureCollection", "features": [
  {"type": "Feature", "properties": {"@id": "way/7", "railway": "rail", "maxspeed": "100"},
   "geometry": {"type": "LineString", "coordinates": [[10.0, 45.0], [10.01, 45.0]]}},
  {"type": "Feature", "properties": {"@id": "way/8", "railway": "rail"},
   "geometry": {"type": "LineString", "coordinates": [[10.01, 45.0], [10.01, 45.01]]}},
  {"type": "Feature", "properties": {"@id": "node/2", "railway": "signal"},
   "geometry": {"type": "Point", "coordinates": [10.01, 45.0]}}
]})";

TEST(OsmFile, BothJsonFormsGiveTheSameWaysJoinedAtTheirSharedNode) {
  for (const osm_data& data :
       {read_overpass_json(kOverpass, "a.json"), read_geojson(kGeoJson, "a.geojson")}) {
    ASSERT_EQ(data.ways.size(), 2u);
    EXPECT_EQ(data.ways[0].id, 7);
    EXPECT_EQ(tag(data.ways[0].tags, "maxspeed"), "100");
    // The ways meet at the signal's node: its id and tags, in both forms.
    EXPECT_EQ(data.ways[0].nodes.back(), 2);
    EXPECT_EQ(data.ways[1].nodes.front(), 2);
    EXPECT_EQ(tag(data.nodes.at(2).tags, "railway"), "signal");
    const track_graph graph(data);
    EXPECT_EQ(graph.vertex_count(), 3u);
    EXPECT_EQ(graph.segments().size(), 2u);
  }
}

TEST(OsmFile, FaultsNameTheFileAndThePlace) {
  struct fault {
    const char* text;
    bool geojson;
    const char* said;
  };
  const fault faults[] = {
      {"{\"elements\": [\n{\"type\": \"node\",\n \"id\": 1,,}]}", false, "a.json:3: not JSON"},
      {"{\"features\": []}", false, "a.json: no \"elements\" array"},
      {"{\"elements\": []}", true, "a.json: no \"features\" array"},
      {"{\"elements\": [{\"type\": \"node\", \"id\": 4}]}", false, "element 0: node 4 without lat"},
      {"{\"features\": [{\"geometry\": {\"type\": \"LineString\", \"coordinates\": [[1]]}}]}", true,
       "feature 0: a position that is not [lon, lat]"},
  };
  for (const fault& f : faults) {
    try {
      // Both readers get the name a.json, so the GeoJSON rows' messages also say a.json.
      f.geojson ? read_geojson(f.text, "a.json") : read_overpass_json(f.text, "a.json");
      ADD_FAILURE() << f.text << " was read";
    } catch (const import_error& e) {
      EXPECT_NE(std::string(e.what()).find(f.said), std::string::npos) << e.what();
    }
  }
}

TEST(OsmFile, TheKindIsToldByTheContentWhateverTheName) {
  temp_folder folder;
  write_file(folder.file("ways.txt"), kGeoJson);
  write_file(folder.file("elements.data"), kOverpass);
  EXPECT_EQ(read_osm_file(folder.file("ways.txt")).ways.size(), 2u);
  EXPECT_EQ(read_osm_file(folder.file("elements.data")).ways.size(), 2u);
  // A JSON object with neither "elements" nor "features" must be refused, and so must a file that
  // does not exist.
  write_file(folder.file("other.json"), "{\"type\": \"Topology\"}");
  EXPECT_THROW(read_osm_file(folder.file("other.json")), import_error);
  EXPECT_THROW(read_osm_file(folder.file("missing.json")), import_error);
}

}  // namespace

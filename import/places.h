// The places a journey runs between: a station or stop by name, or "LAT,LON".
//
// A name matches, without regard to case, the nodes tagged railway=station, halt or stop, or
// public_transport=stop_position or station; every node of one name is one station, its stop
// positions on the track where it has them, else the track's point nearest its station node.
#pragma once

#include <string>
#include <vector>

#include "import/track_graph.h"

struct place {
  std::string name;                 // as the sources will carry it (UTF-8)
  std::vector<track_point> points;  // where the place meets the track
  std::vector<int64_t> nodes;       // the station's nodes (none for a coordinate)
};

// A station of the data: its name and nodes.
struct named_station {
  std::string name;
  std::vector<int64_t> nodes;
  lat_lon where;  // of its first node
};

// The stations of the data by name (the name of the first node of each lower-cased name),
// in the order of their names.
std::vector<named_station> named_stations(const osm_data& data);

// Whether a node is a station, halt, stop, stop position or public-transport station.
bool is_station_node(const osm_node& node);

// The place `text` names; an import_error when it is neither a coordinate nor a station's name
// (the message lists the names the data holds, the nearest first) or when no track is near.
place find_place(const track_graph& graph, const std::vector<named_station>& stations,
                 const std::string& text, const std::string& option);

// "LAT,LON" read strictly: true and the coordinate, or false.
bool parse_coordinate(const std::string& text, lat_lon& where);

// The lower-case form of a name for matching: ASCII, Latin-1 and Latin Extended-A letters.
std::string fold_case(const std::string& name);

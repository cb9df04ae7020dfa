// The steps of making a journey, one file each, and what they share: how near the path an
// object must stand to be taken or told, and how a note names it.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "import/journey.h"

inline constexpr double kOnPath = 150;     // metres: a station node this close is on the path
inline constexpr double kNearPath = 2000;  // metres: an object this close is told when left out
inline constexpr double kOnTrack = 10;     // metres: a signal or milestone this close is at it
inline constexpr int32_t kStationSpacing = 350;  // from one station's end to the next's start

inline std::string id_text(const char* kind, int64_t id) {
  return std::string(kind) + " " + std::to_string(id);
}
inline std::string metres(double m) {
  return std::to_string(static_cast<long>(std::lround(m))) + " m";
}

// The path's points by node id.
std::map<int64_t, size_t> path_nodes(const route_path& path);

// The stations between the two places, each fitted to the spacing (station_placing.cc).
void place_stations(journey& j, const osm_data& data, const std::vector<named_station>& stations,
                    const place& from, const place& to);
// The speed boards and the signals, on free cells (point_placing.cc).
void place_boards_and_signals(journey& j, const osm_data& data);
// Tunnels and kilometre progressives (path_marks.cc).
void take_tunnels(journey& j, const osm_data& data);
void take_milestones(journey& j, const osm_data& data);
// Gradients from ele or the tiles (elevation.cc).
void take_gradients(journey& j, const osm_data& data, const journey_options& options);

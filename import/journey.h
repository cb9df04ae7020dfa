// A journey made from OpenStreetMap data: what the two sources will hold, in metres along the
// path from the start place, every position on the 50 m grid, and what was left out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/osm_data.h"
#include "import/places.h"
#include "import/route_path.h"

struct journey_curve {
  int32_t start = 0, length = 0;
  bool right = true;
  int kind = 1;       // the class digit, 1 (10000 m) to 6 (333 m)
  double radius = 0;  // metres, as fitted
};

struct journey_speed {
  int32_t at = 0;  // where the limit starts
  int kmh = 0;
  int32_t board = 0;  // where its speed board stands: at the change, or for the first limit
                      // at the first cell the grid leaves free
};

struct journey_stretch {
  int32_t start = 0, end = 0;
};

struct journey_gradient {
  int32_t at = 0;
  int per_mille = 0;
};

struct journey_progressive {
  int32_t start = 0, value = 0;  // the kilometre mark `value` metres at route metre `start`
};

struct journey_station {
  int32_t position = 0;
  int32_t length = 400;
  std::string name;         // UTF-8
  std::string source_name;  // Windows-1252, as the train file writes it
  int64_t node = 0;         // its first node; 0 for a coordinate
  int32_t scheduled = 0;    // seconds since midnight, once timed
  int stop_value = 0;       // seconds it stands
};

struct journey_signal {
  int32_t position = 0;
  int64_t node = 0;
};

struct journey {
  std::string from, to;    // the places as the sources name them
  double path_length = 0;  // metres, as walked
  int32_t length = 0;      // the route length, on the grid
  route_path path;
  std::vector<journey_curve> curves;
  std::vector<journey_speed> speeds;  // limits, from 0 on; a speed board at each change
  std::vector<journey_stretch> tunnels;
  std::vector<journey_progressive> progressives;
  std::vector<journey_gradient> gradients;  // from 0 on
  std::vector<journey_station> stations;    // in running order, the first at 0, the last at the end
  std::vector<journey_signal> signals;
  std::vector<std::string> line_notes, train_notes;  // what was left out, with its ids (UTF-8)
};

// The journey between two places. `elevation_dir`, when given, holds .hgt tiles.
struct journey_options {
  std::string elevation_dir;
  int dwell = 60;          // seconds at each intermediate station
  int train_length = 200;  // metres over which gradients are smoothed
};

journey make_journey(const osm_data& data, const std::string& from, const std::string& to,
                     const journey_options& options);

// Metres rounded to the 50 m grid.
int32_t on_grid(double metres);

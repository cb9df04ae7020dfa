// The path of a journey over the track graph: the points from the start place to the end place
// with the metres along, and for each piece to the next point the way it runs on and whether
// it runs in the way's own direction.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "import/track_graph.h"

struct path_point {
  lat_lon where;
  double at = 0;        // metres from the start
  int64_t node = 0;     // the node there; 0 at a place between nodes
  size_t way = 0;       // the way of the piece from here to the next point
  bool forward = true;  // whether that piece runs in the way's direction
};

struct route_path {
  std::vector<path_point> points;

  double length() const { return points.empty() ? 0 : points.back().at; }
  // Where along the path `p` stands nearest, and how far off: the piece's start index too.
  struct projection {
    double at = 0, offset = 0;
    size_t piece = 0;
  };
  projection project(lat_lon p) const;
};

// The cheapest path from any of `from` to any of `to`; none when no track joins them.
std::optional<route_path> shortest_path(const track_graph& graph,
                                        const std::vector<track_point>& from,
                                        const std::vector<track_point>& to);

// The track graph: the running lines of the data (railway=rail, light_rail, narrow_gauge) as
// segments between consecutive nodes of their ways. A crossover, siding, yard track or spur
// costs more to run over than its length, so the shortest path keeps to main track wherever
// main track serves.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "import/geo.h"
#include "import/osm_data.h"

struct track_segment {
  size_t way = 0;             // index into osm_data::ways
  size_t index = 0;           // between the way's nodes index and index + 1
  uint32_t from = 0, to = 0;  // graph vertices
  double length = 0;          // metres
  double cost = 0;            // length weighted by the track's kind
};

// A point on a segment: `along` metres from its `from` vertex.
struct track_point {
  size_t segment = 0;
  double along = 0;
  lat_lon where;
  double offset = 0;  // metres from the place asked for to this point
};

class track_graph {
 public:
  explicit track_graph(const osm_data& data);

  const osm_data& data() const { return data_; }
  const std::vector<track_segment>& segments() const { return segments_; }
  size_t vertex_count() const { return vertex_nodes_.size(); }
  int64_t vertex_node(uint32_t v) const { return vertex_nodes_[v]; }
  lat_lon vertex_place(uint32_t v) const;
  // The segments that meet at each vertex.
  const std::vector<size_t>& touching(uint32_t v) const { return touching_[v]; }
  // The vertex of a node, when the node is on a track.
  bool vertex_of(int64_t node, uint32_t& v) const;

  // The point of any track nearest to `p`; false when the data has no track.
  bool nearest(lat_lon p, track_point& point) const;

 private:
  const osm_data& data_;
  std::vector<track_segment> segments_;
  std::vector<int64_t> vertex_nodes_;
  std::vector<std::vector<size_t>> touching_;
  std::unordered_map<int64_t, uint32_t> vertex_of_node_;
};

// Whether a way is a running line the graph takes.
bool is_track(const osm_way& way);

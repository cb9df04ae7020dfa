#include "import/track_graph.h"

#include <limits>

namespace {

// How much more than its length a secondary track costs: a detour of a few times the length
// over main track is still taken before a siding.
constexpr double kSecondaryTrackFactor = 5.0;

// Crossovers, sidings, yard tracks and spurs cost kSecondaryTrackFactor times their length.
bool is_secondary(const osm_way& way) {
  const std::string& service = tag(way.tags, "service");
  return service == "crossover" || service == "siding" || service == "yard" || service == "spur";
}

}  // namespace

// Builds the track graph from rail ways: each pair of consecutive nodes on a track way becomes a
// segment, and a node shared by ways is one vertex, so junctions join. A segment keeps its way's
// index and its place in that way, its length by distance_m and its cost, the length scaled for
// secondary track. touching_ lists, per vertex, the segments ending there, which the path search
// walks. nearest scans every segment for the one closest to a coordinate.
bool is_track(const osm_way& way) {
  const std::string& railway = tag(way.tags, "railway");
  return railway == "rail" || railway == "light_rail" || railway == "narrow_gauge";
}

track_graph::track_graph(const osm_data& data) : data_(data) {
  // try_emplace hands out the next index only for a new node, keeping vertex_nodes_ and touching_
  // indexed by vertex alike.
  auto vertex = [&](int64_t node) {
    auto [it, added] =
        vertex_of_node_.try_emplace(node, static_cast<uint32_t>(vertex_nodes_.size()));
    if (added) {
      vertex_nodes_.push_back(node);
      touching_.emplace_back();
    }
    return it->second;
  };
  for (size_t w = 0; w < data.ways.size(); ++w) {
    const osm_way& way = data.ways[w];
    if (!is_track(way)) continue;
    // A 100 m siding costs 500, a 100 m main track 100.
    const double factor = is_secondary(way) ? kSecondaryTrackFactor : 1.0;
    for (size_t i = 0; i + 1 < way.nodes.size(); ++i) {
      const osm_node* a = data.node(way.nodes[i]);
      const osm_node* b = data.node(way.nodes[i + 1]);
      if (!a || !b) continue;  // a node the extract cut off
      track_segment s{w, i, vertex(a->id), vertex(b->id), 0, 0};
      s.length = distance_m({a->lat, a->lon}, {b->lat, b->lon});
      s.cost = s.length * factor;
      // segments_.size() before the push_back is the new segment's index.
      touching_[s.from].push_back(segments_.size());
      touching_[s.to].push_back(segments_.size());
      segments_.push_back(s);
    }
  }
}

lat_lon track_graph::vertex_place(uint32_t v) const {
  const osm_node& n = data_.nodes.at(vertex_nodes_[v]);
  return {n.lat, n.lon};
}

// False for a node that lies on no track way.
bool track_graph::vertex_of(int64_t node, uint32_t& v) const {
  auto it = vertex_of_node_.find(node);
  if (it == vertex_of_node_.end()) return false;
  v = it->second;
  return true;
}

bool track_graph::nearest(lat_lon p, track_point& point) const {
  const local_frame frame(p);
  double best = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < segments_.size(); ++i) {
    const track_segment& s = segments_[i];
    const lat_lon a = vertex_place(s.from), b = vertex_place(s.to);
    double ax, ay, bx, by;
    frame.to_metres(a, ax, ay);
    frame.to_metres(b, bx, by);
    const double dx = bx - ax, dy = by - ay, d2 = dx * dx + dy * dy;
    double t = d2 > 0 ? -(ax * dx + ay * dy) / d2 : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    const double x = ax + t * dx, y = ay + t * dy, off = std::sqrt(x * x + y * y);
    if (off < best) {
      best = off;
      point = {i, t * s.length, {a.lat + t * (b.lat - a.lat), a.lon + t * (b.lon - a.lon)}, off};
    }
  }
  return best < std::numeric_limits<double>::infinity();
}

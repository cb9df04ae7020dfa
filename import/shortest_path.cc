// Dijkstra's search over the graph's vertices, started from the points of the first place
// (each reaching the two ends of its segment) and ended at the cheapest point of the second.
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include "import/route_path.h"

namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();
constexpr size_t kSeed = std::numeric_limits<size_t>::max();

struct search {
  std::vector<double> cost;
  std::vector<size_t> via;   // the segment that reached each vertex, kSeed for a start
  std::vector<size_t> seed;  // for a start vertex, the index of its start point
};

double factor(const track_segment& s) { return s.length > 0 ? s.cost / s.length : 1.0; }

}  // namespace

std::optional<route_path> shortest_path(const track_graph& graph,
                                        const std::vector<track_point>& from,
                                        const std::vector<track_point>& to) {
  const auto& segments = graph.segments();
  search s{std::vector<double>(graph.vertex_count(), kNone),
           std::vector<size_t>(graph.vertex_count(), kSeed),
           std::vector<size_t>(graph.vertex_count(), kSeed)};
  using entry = std::pair<double, uint32_t>;
  std::priority_queue<entry, std::vector<entry>, std::greater<>> queue;
  auto reach = [&](uint32_t v, double c, size_t via, size_t seed) {
    if (c >= s.cost[v]) return;
    s.cost[v] = c;
    s.via[v] = via;
    s.seed[v] = seed;
    queue.push({c, v});
  };
  for (size_t i = 0; i < from.size(); ++i) {
    const track_segment& g = segments[from[i].segment];
    reach(g.from, from[i].along * factor(g), kSeed, i);
    reach(g.to, (g.length - from[i].along) * factor(g), kSeed, i);
  }
  while (!queue.empty()) {
    auto [c, v] = queue.top();
    queue.pop();
    if (c > s.cost[v]) continue;
    for (size_t k : graph.touching(v)) {
      const track_segment& g = segments[k];
      reach(g.from == v ? g.to : g.from, c + g.cost, k, s.seed[v]);
    }
  }

  // The cheapest end: over a vertex of the target's segment, or along one segment shared with
  // a start point.
  double best = kNone;
  size_t best_target = 0;
  uint32_t best_vertex = 0;
  bool direct = false;
  size_t direct_source = 0;
  for (size_t t = 0; t < to.size(); ++t) {
    const track_segment& g = segments[to[t].segment];
    const double f = factor(g);
    for (uint32_t v : {g.from, g.to}) {
      const double rest = v == g.from ? to[t].along : g.length - to[t].along;
      const double c = s.cost[v] + rest * f;
      // A target on a vertex ends there, not one segment short of it at the same cost.
      if (c < best - 1e-6 || (c <= best + 1e-6 && rest == 0))
        best = c, best_target = t, best_vertex = v, direct = false;
    }
    for (size_t i = 0; i < from.size(); ++i)
      if (from[i].segment == to[t].segment) {
        const double c = std::abs(from[i].along - to[t].along) * f;
        if (c <= best) best = c, best_target = t, direct = true, direct_source = i;
      }
  }
  if (best == kNone) return std::nullopt;

  const track_point& end = to[best_target];
  const track_segment& end_segment = segments[end.segment];
  route_path path;
  auto add = [&](lat_lon where, int64_t node, size_t way, bool forward) {
    const double at = path.points.empty()
                          ? 0
                          : path.points.back().at + distance_m(path.points.back().where, where);
    path.points.push_back({where, at, node, way, forward});
  };
  if (direct) {
    const track_point& start = from[direct_source];
    add(start.where, 0, end_segment.way, end.along >= start.along);
    add(end.where, 0, end_segment.way, true);
    return path;
  }
  // The vertices back to the start, then forwards.
  std::vector<uint32_t> chain{best_vertex};
  while (s.via[chain.back()] != kSeed) {
    const track_segment& g = segments[s.via[chain.back()]];
    chain.push_back(g.from == chain.back() ? g.to : g.from);
  }
  const track_point& start = from[s.seed[chain.back()]];
  const track_segment& start_segment = segments[start.segment];
  add(start.where, 0, start_segment.way, chain.back() == start_segment.to);
  for (size_t i = chain.size(); i-- > 0;) {
    const uint32_t v = chain[i];
    size_t way = end_segment.way;
    bool forward = v == end_segment.from;
    if (i > 0) {
      const track_segment& g = segments[s.via[chain[i - 1]]];
      way = g.way;
      forward = g.from == v;
    }
    add(graph.vertex_place(v), graph.vertex_node(v), way, forward);
  }
  if (distance_m(path.points.back().where, end.where) > 0.01)
    add(end.where, 0, end_segment.way, true);
  return path;
}

route_path::projection route_path::project(lat_lon p) const {
  projection best{0, kNone, 0};
  const local_frame frame(p);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    double ax, ay, bx, by;
    frame.to_metres(points[i].where, ax, ay);
    frame.to_metres(points[i + 1].where, bx, by);
    const double dx = bx - ax, dy = by - ay, d2 = dx * dx + dy * dy;
    double t = d2 > 0 ? -(ax * dx + ay * dy) / d2 : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    const double x = ax + t * dx, y = ay + t * dy, off = std::sqrt(x * x + y * y);
    if (off < best.offset) best = {points[i].at + t * (points[i + 1].at - points[i].at), off, i};
  }
  return best;
}

// What the path passes that marks its stretches: tunnels as mountains, milestones as kilometre
// progressives.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "import/journey_steps.h"

namespace {

// Tunnels beyond this count are told in line_notes instead of being kept.
constexpr int kMostMountains = 80;

}  // namespace

void take_tunnels(journey& j, const osm_data& data) {
  std::vector<journey_stretch> raw;
  // The segment from point i to point i+1 lies on point i's way. Tunnel segments are snapped to
  // the grid and merged while they touch: 2350–2750 followed by 2750–3150 becomes 2350–3150.
  for (size_t i = 0; i + 1 < j.path.points.size(); ++i) {
    const osm_way& way = data.ways[j.path.points[i].way];
    if (tag(way.tags, "tunnel") != "yes") continue;
    const int32_t a = on_grid(j.path.points[i].at), b = on_grid(j.path.points[i + 1].at);
    if (!raw.empty() && a <= raw.back().end)
      raw.back().end = std::max(raw.back().end, b);
    else
      raw.push_back({a, b});
  }
  for (const journey_stretch& t : raw) {
    // Each stretch is cut at the route length. A stretch that snaps to less than one 50 m cell,
    // such as 2350 to 2350, is dropped.
    const int32_t end = std::min(t.end, j.length);
    if (end - t.start < 50) continue;
    if (static_cast<int>(j.tunnels.size()) == kMostMountains) {
      j.line_notes.push_back("the tunnel from " + metres(t.start) + " to " + metres(end) +
                             " is one more than the 80 mountains a line holds: left out");
      continue;
    }
    j.tunnels.push_back({t.start, end});
  }
}

namespace {

std::optional<double> milestone_metres(const osm_tags& tags) {
  // The exact key is tried first. A value must parse whole as kilometres: "12.3" gives 12300 m,
  // while "12.3 km" is refused and the next key is tried.
  for (const char* key : {"railway:position:exact", "railway:position"}) {
    const std::string& v = tag(tags, key);
    if (v.empty()) continue;
    char* end = nullptr;
    const double km = std::strtod(v.c_str(), &end);
    if (end != v.c_str() && *end == '\0') return km * 1000;
  }
  return std::nullopt;
}

}  // namespace

// Kilometre progressives: the first milestone sets the count, and a later one whose mark the
// count is 100 m or more off starts a new one, up to three; a count that falls along the
// journey cannot be written and is told.
void take_milestones(journey& j, const osm_data& data) {
  struct mark {
    double at, value;
    int64_t id;
  };
  std::vector<mark> marks;
  for (const auto& [id, n] : data.nodes) {
    if (tag(n.tags, "railway") != "milestone") continue;
    const route_path::projection p = j.path.project({n.lat, n.lon});
    // Milestones beyond kNearPath, or at or past either end of the path, are ignored without a
    // note. Those between kOnTrack and kNearPath are told.
    if (p.offset > kNearPath || p.at <= 0 || p.at >= j.path_length) continue;
    const std::optional<double> value = milestone_metres(n.tags);
    const std::string who = id_text("milestone node", id);
    if (p.offset > kOnTrack) {
      j.line_notes.push_back(who + " is " + metres(p.offset) + " off the path: left out");
      continue;
    }
    if (!value) {
      j.line_notes.push_back(who + " has no railway:position: left out");
      continue;
    }
    marks.push_back({p.at, *value, id});
  }
  std::sort(marks.begin(), marks.end(), [](const mark& a, const mark& b) { return a.at < b.at; });
  for (size_t i = 0; i < marks.size(); ++i) {
    const mark& m = marks[i];
    // A milestone is left out when the next one along carries a smaller value, because a
    // progressive only counts upward.
    if (i + 1 < marks.size() && marks[i + 1].value < m.value) {
      j.line_notes.push_back(id_text("milestone node", m.id) +
                             ": the kilometres fall along the "
                             "journey, which the line's marks cannot count: left out");
      continue;
    }
    if (!j.progressives.empty()) {
      const journey_progressive& p = j.progressives.back();
      // Skipped when the running count already predicts this mark within 100 m: a count of 12300
      // at 800 predicts 13300 at 1800.
      if (std::abs(p.value + (m.at - p.start) - m.value) < 100) continue;
      if (j.progressives.size() == 3) {
        j.line_notes.push_back(id_text("milestone node", m.id) +
                               ": a fourth change of the "
                               "kilometre count, beyond the three a line holds: left out");
        continue;
      }
    }
    // The start is snapped to the grid, and the value is shifted by the same snap before its own
    // rounding. Km 12.3 at 786 m becomes 12300 at 800, since 12300 + 14 = 12314 rounds to 12300.
    j.progressives.push_back({on_grid(m.at), on_grid(m.value + (on_grid(m.at) - m.at))});
  }
}

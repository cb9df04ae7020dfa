// Stations between the two places: a station whose node stands near the path is placed at its
// place along it, shortened to keep its spacing from its neighbours, or told.
#include <algorithm>

#include "import/journey_steps.h"

// Stations between the two places, with their lengths fitted to the spacing; the first and
// last are the places themselves.
void place_stations(journey& j, const osm_data& data, const std::vector<named_station>& stations,
                    const place& from, const place& to) {
  journey_station first{0, 400, from.name, "", from.nodes.empty() ? 0 : from.nodes.front(), 0, 1};
  journey_station last{j.length, 400, to.name, "", to.nodes.empty() ? 0 : to.nodes.front(), 0, 0};
  // Short journeys get short platforms, so that the two still stand apart.
  if (j.length < 400 + 200 + kStationSpacing) first.length = last.length = 200;
  std::vector<journey_station> between;
  for (const named_station& s : stations) {
    if (s.name == from.name || s.name == to.name) continue;
    route_path::projection best{0, 1e300, 0};
    int64_t best_node = 0;
    for (int64_t id : s.nodes) {
      const osm_node& n = data.nodes.at(id);
      const route_path::projection p = j.path.project({n.lat, n.lon});
      if (p.offset < best.offset) best = p, best_node = id;
    }
    if (best.offset > kNearPath) continue;
    const std::string who = "station " + s.name + " (" + id_text("node", best_node) + ")";
    if (best.offset > kOnPath) {
      j.train_notes.push_back(who + " is " + metres(best.offset) + " off the path at " +
                              metres(best.at) + ": left out");
      continue;
    }
    if (best.at <= 0 || best.at >= j.path_length) {
      j.train_notes.push_back(who + " lies beyond the journey's " +
                              (best.at <= 0 ? "start" : "end") + ": left out");
      continue;
    }
    between.push_back({on_grid(best.at), 400, s.name, "", best_node, 0, 0});
  }
  std::stable_sort(between.begin(), between.end(),
                   [](const auto& a, const auto& b) { return a.position < b.position; });
  j.stations = {first};
  auto end_of = [](const journey_station& s, bool is_first) {
    return is_first ? s.position + s.length : s.position + s.length / 2;
  };
  auto fits_after = [&](const journey_station& s) {
    const journey_station& before = j.stations.back();
    return s.position - s.length / 2 - kStationSpacing >= end_of(before, j.stations.size() == 1);
  };
  auto fits_before_last = [&](const journey_station& s) {
    return last.position - last.length / 2 - kStationSpacing >= s.position + s.length / 2;
  };
  for (journey_station s : between) {
    bool placed = false;
    for (int32_t length : {400, 300, 200, 100}) {
      s.length = length;
      if (fits_after(s) && fits_before_last(s)) {
        placed = true;
        break;
      }
    }
    if (!placed) {
      j.train_notes.push_back("station " + s.name + " (" + id_text("node", s.node) + ") at " +
                              metres(s.position) +
                              " stands too close to the one before or after "
                              "it: left out");
      continue;
    }
    j.stations.push_back(s);
  }
  j.stations.push_back(last);
}

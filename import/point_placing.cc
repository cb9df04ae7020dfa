// Speed boards and signals on free cells: a board moves with its limit, a signal up to 150 m.
#include <algorithm>

#include "import/cell_plan.h"
#include "import/journey_steps.h"

// The path's points by node id: where along it each node stands, and the index of the point.
std::map<int64_t, size_t> path_nodes(const route_path& path) {
  std::map<int64_t, size_t> out;
  for (size_t i = 0; i < path.points.size(); ++i)
    if (path.points[i].node != 0) out.emplace(path.points[i].node, i);
  return out;
}

void place_boards_and_signals(journey& j, const osm_data& data) {
  cell_plan cells;
  for (size_t i = 0; i < j.stations.size(); ++i) {
    const journey_station& s = j.stations[i];
    // The first station reaches its length past its position, the others half of it.
    cells.take_station(i == 0 ? s.position + s.length : s.position + s.length / 2);
  }
  // A limit and its board move together: a rise later, a fall earlier, never to a faster place.
  std::vector<journey_speed> kept;
  for (size_t i = 0; i < j.speeds.size(); ++i) {
    journey_speed change = j.speeds[i];
    const bool rise = i > 0 && change.kmh > kept.back().kmh;
    const int32_t step = rise ? 50 : -50;
    bool placed = false;
    for (int tries = 0; tries < 6 && !placed; ++tries) {
      // The first limit holds from 0; its board stands at the first free cell after.
      const int32_t at = i == 0 ? 50 * (tries + 1) : change.at + step * tries;
      if (at < 0 || at >= j.length || (i > 0 && at <= kept.back().board)) continue;
      if (i + 1 < j.speeds.size() && at >= j.speeds[i + 1].at) continue;
      if (cells.take_board(at)) {
        if (i > 0) change.at = at;
        change.board = at;
        placed = true;
      }
    }
    if (!placed && i > 0) {
      j.line_notes.push_back("the change to " + std::to_string(change.kmh) + " km/h at " +
                             metres(change.at) +
                             " found no free cell for its board: it is left out");
      continue;
    }
    // The first limit holds without a board where the next comes before a cell is free.
    if (!placed)
      j.line_notes.push_back("the first limit, " + std::to_string(change.kmh) +
                             " km/h, found no free cell for its board before the next change: "
                             "the board is left out");
    kept.push_back(change);
  }
  j.speeds = kept;

  // Signals on the path's nodes that face the way the journey runs.
  const std::map<int64_t, size_t> on_path = path_nodes(j.path);
  for (const auto& [id, index] : on_path) {
    const osm_node& n = data.nodes.at(id);
    if (tag(n.tags, "railway") != "signal") continue;
    const path_point& p = j.path.points[index];
    const bool forward =
        index + 1 < j.path.points.size() ? p.forward : j.path.points[index - 1].forward;
    const std::string& direction = tag(n.tags, "railway:signal:direction");
    const std::string who = id_text("signal node", id) + " at " + metres(p.at);
    if (direction.empty()) {
      j.train_notes.push_back(who + " has no railway:signal:direction: left out");
      continue;
    }
    if (direction != "both" && (direction == "forward") != forward) {
      j.train_notes.push_back(who + " faces the other way: left out");
      continue;
    }
    const int32_t at = on_grid(p.at);
    bool placed = false;
    for (int32_t shift : {0, -50, 50, -100, 100, -150, 150})
      if (at + shift >= 0 && at + shift < j.length && cells.take_signal(at + shift)) {
        j.signals.push_back({at + shift, id});
        placed = true;
        break;
      }
    if (!placed)
      j.train_notes.push_back(who +
                              " found no free cell (within 150 m, 350 m or more from the "
                              "start): left out");
  }
  std::sort(j.signals.begin(), j.signals.end(),
            [](const auto& a, const auto& b) { return a.position < b.position; });
  // Signals beside the path, on a track it does not run on.
  for (const auto& [id, n] : data.nodes) {
    if (tag(n.tags, "railway") != "signal" || on_path.count(id)) continue;
    const route_path::projection p = j.path.project({n.lat, n.lon});
    if (p.offset <= kOnTrack && p.at > 0 && p.at < j.path_length)
      j.train_notes.push_back(id_text("signal node", id) + " near " + metres(p.at) +
                              " stands on a track beside the path: left out");
  }
}

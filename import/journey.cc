// The journey put together: the path between the places, then each kind of object of the data
// on it turned into what the sources hold, each placed on a free cell, the rest told.
#include "import/journey.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "import/cell_plan.h"
#include "import/curve_fit.h"
#include "import/elevation.h"
#include "import/name_text.h"
#include "import/speed_tags.h"

namespace {

constexpr double kOnPath = 150;     // metres: a station node this close to the path is on it
constexpr double kNearPath = 2000;  // metres: an object this close is told when left out
constexpr double kOnTrack = 10;     // metres: a signal or milestone this close stands at the track
constexpr int kFallbackSpeed = 100;
constexpr int32_t kStationSpacing = 350;  // from one station's end to the next one's start
constexpr int kMostMountains = 80;

std::string id_text(const char* kind, int64_t id) {
  return std::string(kind) + " " + std::to_string(id);
}

std::string metres(double m) { return std::to_string(static_cast<long>(std::lround(m))) + " m"; }

// The path's points by node id: where along it each node stands, and the index of the point.
std::map<int64_t, size_t> path_nodes(const route_path& path) {
  std::map<int64_t, size_t> out;
  for (size_t i = 0; i < path.points.size(); ++i)
    if (path.points[i].node != 0) out.emplace(path.points[i].node, i);
  return out;
}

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
                             " found no free cell for its board: it is left "
                             "out");
      continue;
    }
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

void take_tunnels(journey& j, const osm_data& data) {
  std::vector<journey_stretch> raw;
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

std::optional<double> milestone_metres(const osm_tags& tags) {
  for (const char* key : {"railway:position:exact", "railway:position"}) {
    const std::string& v = tag(tags, key);
    if (v.empty()) continue;
    char* end = nullptr;
    const double km = std::strtod(v.c_str(), &end);
    if (end != v.c_str() && *end == '\0') return km * 1000;
  }
  return std::nullopt;
}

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
    if (i + 1 < marks.size() && marks[i + 1].value < m.value) {
      j.line_notes.push_back(id_text("milestone node", m.id) +
                             ": the kilometres fall along the "
                             "journey, which the line's marks cannot count: left out");
      continue;
    }
    if (!j.progressives.empty()) {
      const journey_progressive& p = j.progressives.back();
      if (std::abs(p.value + (m.at - p.start) - m.value) < 100) continue;
      if (j.progressives.size() == 3) {
        j.line_notes.push_back(id_text("milestone node", m.id) +
                               ": a fourth change of the "
                               "kilometre count, beyond the three a line holds: left out");
        continue;
      }
    }
    j.progressives.push_back({on_grid(m.at), on_grid(m.value + (on_grid(m.at) - m.at))});
  }
}

void take_gradients(journey& j, const osm_data& data, const journey_options& options) {
  std::vector<std::pair<double, double>> heights;
  for (const path_point& p : j.path.points) {
    if (p.node == 0) continue;
    const std::string& ele = tag(data.nodes.at(p.node).tags, "ele");
    char* end = nullptr;
    const double h = std::strtod(ele.c_str(), &end);
    if (!ele.empty() && end != ele.c_str()) heights.push_back({p.at, h});
  }
  if (heights.size() < 2 && !options.elevation_dir.empty()) {
    heights.clear();
    hgt_tiles tiles(options.elevation_dir);
    size_t piece = 0;
    for (double s = 0; s <= j.path_length; s += 50) {
      while (piece + 2 < j.path.points.size() && j.path.points[piece + 1].at < s) ++piece;
      const path_point& a = j.path.points[piece];
      const path_point& b = j.path.points[std::min(piece + 1, j.path.points.size() - 1)];
      const double t = b.at > a.at ? std::clamp((s - a.at) / (b.at - a.at), 0.0, 1.0) : 0;
      if (auto h = tiles.height({a.where.lat + t * (b.where.lat - a.where.lat),
                                 a.where.lon + t * (b.where.lon - a.where.lon)}))
        heights.push_back({s, *h});
    }
    for (const std::string& name : tiles.missing())
      j.line_notes.push_back("elevation tile " + name + " is not in " + options.elevation_dir +
                             ": no heights there");
  }
  if (heights.size() < 2) {
    j.line_notes.push_back(
        "no heights along the path (ele on its nodes, or --elevation): the "
        "line is level");
    j.gradients = {{0, 0}};
    return;
  }
  j.gradients = gradients_from_heights(heights, j.length, options.train_length);
}

}  // namespace

int32_t on_grid(double metres) { return static_cast<int32_t>(std::lround(metres / 50.0)) * 50; }

journey make_journey(const osm_data& data, const std::string& from_text, const std::string& to_text,
                     const journey_options& options) {
  const track_graph graph(data);
  if (graph.segments().empty())
    throw import_error("the data holds no track (railway=rail, light_rail or narrow_gauge)");
  const std::vector<named_station> stations = named_stations(data);
  const place from = find_place(graph, stations, from_text, "--from");
  const place to = find_place(graph, stations, to_text, "--to");
  std::optional<route_path> path = shortest_path(graph, from.points, to.points);
  if (!path) throw import_error("no track joins --from " + from_text + " and --to " + to_text);
  journey j;
  j.from = from.name;
  j.to = to.name;
  j.path = std::move(*path);
  j.path_length = j.path.length();
  j.length = on_grid(j.path_length);
  if (j.length < 200 + 200 + kStationSpacing)
    throw import_error("--from " + from_text + " and --to " + to_text + " are " +
                       metres(j.path_length) +
                       " apart along the track; a journey needs 750 m "
                       "for its two stations");
  if (j.length > 1000000)
    throw import_error("the journey is " + metres(j.path_length) +
                       " long; a line holds at "
                       "most 1000000 m");
  j.speeds = path_speeds(data, j.path, kFallbackSpeed, j.train_notes);
  j.curves = fit_curves(j.path, j.length);
  place_stations(j, data, stations, from, to);
  place_boards_and_signals(j, data);
  take_tunnels(j, data);
  take_milestones(j, data);
  take_gradients(j, data, options);
  for (journey_station& s : j.stations) {
    std::vector<std::string> changes;
    s.source_name = source_name(s.name, changes);
    for (const std::string& c : changes) j.train_notes.push_back("station " + s.name + ": " + c);
  }
  return j;
}

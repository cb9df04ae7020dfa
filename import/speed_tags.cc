/*
 * Turns maxspeed tags into limits in whole fives of km/h and lays them along a route path. Each
 * piece between two path points takes its way's speed for the direction it runs; pieces without
 * one take the speed before them, or at the start the first speed found, with a note once per way.
 * The pieces then collapse into changes on the grid, only where the speed differs.
 */
#include "import/speed_tags.h"

#include <cmath>
#include <cstdlib>
#include <set>

std::optional<int> parse_maxspeed(const std::string& value) {
  const char* text = value.c_str();
  char* end = nullptr;
  const double number = std::strtod(text, &end);
  // strtod reads the leading number; no number, zero, a negative value or one above 1000 is no
  // speed.
  if (end == text || !(number > 0) || number > 1000) return std::nullopt;
  std::string unit = end;
  while (!unit.empty() && unit.front() == ' ') unit.erase(0, 1);
  double kmh = number;
  if (unit == "mph")
    kmh = number * 1.609344;
  else if (unit == "knots")
    kmh = number * 1.852;
  else if (!unit.empty() && unit != "km/h" && unit != "kmh")
    return std::nullopt;
  // The small epsilon keeps a quotient a hair under a whole number from dropping a five: "75 mph"
  // is 120.7 km/h, 24 fives, so 120; "3" is 0 fives and gives none.
  const int fives = static_cast<int>(std::floor(kmh / 5 + 1e-9));
  if (fives <= 0) return std::nullopt;
  return fives * 5;
}

namespace {

// The tag for the direction run wins over the plain maxspeed.
std::optional<int> way_speed(const osm_way& way, bool forward) {
  if (auto v = parse_maxspeed(tag(way.tags, forward ? "maxspeed:forward" : "maxspeed:backward")))
    return v;
  return parse_maxspeed(tag(way.tags, "maxspeed"));
}

}  // namespace

std::vector<journey_speed> path_speeds(const osm_data& data, const route_path& path, int fallback,
                                       std::vector<std::string>& notes) {
  // A path of fewer than two points has no pieces.
  const size_t pieces = path.points.size() > 0 ? path.points.size() - 1 : 0;
  std::vector<std::optional<int>> speed(pieces);
  for (size_t i = 0; i < pieces; ++i)
    speed[i] = way_speed(data.ways[path.points[i].way], path.points[i].forward);
  // Fill from the piece before, then at the start from the first piece with a speed.
  std::optional<int> first;
  for (const auto& s : speed)
    if (s) {
      first = s;
      break;
    }
  if (!first)
    notes.push_back("no way on the path has a maxspeed: " + std::to_string(fallback) +
                    " km/h taken throughout");
  std::set<size_t> told;
  std::optional<int> last = first ? first : std::optional<int>(fallback);
  for (size_t i = 0; i < pieces; ++i) {
    if (speed[i]) {
      last = speed[i];
      continue;
    }
    speed[i] = last;
    const osm_way& way = data.ways[path.points[i].way];
    // Only when some way has a speed, and only the first time a way is met, so a long unsigned way
    // is told once.
    if (first && told.insert(path.points[i].way).second)
      notes.push_back("way " + std::to_string(way.id) + " has no maxspeed at " +
                      std::to_string(on_grid(path.points[i].at)) + " m: it takes its neighbour's " +
                      std::to_string(*last) + " km/h");
  }
  std::vector<journey_speed> out;
  for (size_t i = 0; i < pieces; ++i) {
    // The first piece always starts at 0, so the limits hold from the start.
    const int32_t at = i == 0 ? 0 : on_grid(path.points[i].at);
    const int kmh = *speed[i];
    // Changes closer than a cell: the later one holds from the earlier one's place.
    if (!out.empty() && out.back().at >= at) {
      out.back().kmh = kmh;
      // Where the later change cancels the one before, it is dropped: {0: 100, 500: 80} met by 100
      // at 500 turns 80 into 100, which matches the 100 before it, leaving {0: 100}.
      if (out.size() > 1 && out[out.size() - 2].kmh == kmh) out.pop_back();
      continue;
    }
    if (!out.empty() && out.back().kmh == kmh) continue;
    out.push_back({at, kmh});
  }
  // Only with no pieces: the fallback limit from 0.
  if (out.empty()) out.push_back({0, *last});
  return out;
}

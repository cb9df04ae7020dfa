/*
 * Turns a --from or --to text into a place on the track graph. Text that parses as LAT,LON is
 * snapped to the nearest track within kNearestTrack. Other text is matched, case-folded, against
 * the stations that named_stations groups from station and stop nodes by their folded name. A
 * matched station's nodes that are graph vertices give its points; failing those, each node's
 * nearest track within the limit. An unmatched name throws, listing every station name, nearest
 * first by edit distance.
 */
#include "import/places.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "text/utf8.h"

namespace {

// The track must pass within this of a coordinate or a station with no stop position.
constexpr double kNearestTrack = 500.0;

// How many edits apart two names may be to be offered.
size_t edit_distance(const std::string& a, const std::string& b) {
  // Edit distance over bytes, kept in one rolling row. "alfa" and "alpha" are 2 apart: f becomes
  // p, and h is inserted.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

std::string coordinate_text(lat_lon p) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.5f %.5f", p.lat, p.lon);
  return buffer;
}

}  // namespace

std::string fold_case(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size();) {
    const utf8_step step = utf8_at(name, i);
    if (!step.valid()) {
      out.append(name, i, step.length);
      i += step.length;
      continue;
    }
    i += step.length;
    char32_t c = step.code;
    // ASCII capitals and the Latin-1 capitals U+00C0 to U+00DE fold by adding 0x20; U+00D7 is
    // excluded.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
      c += 0x20;
    } else if (c >= 0x100 && c < 0x180 && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x178 &&
               c != 0x17F) {
      // Latin Extended-A pairs each capital with the small letter after it; between U+0139 and
      // U+0148 and from U+0179 on, the capitals stand at odd places.
      const bool odd_capitals = (c >= 0x139 && c <= 0x148) || c >= 0x179;
      // Ł (U+0141) is odd and inside the odd-capital range, so it becomes U+0142. Š (U+0160) is
      // even and outside that range, so it becomes U+0161.
      if ((c % 2 == 1) == odd_capitals) c += 1;
    } else if (c == 0x178) {
      // Ÿ's small letter lies outside the block, at U+00FF.
      c = 0xFF;
    }
    append_utf8(out, c);
  }
  return out;
}

bool is_station_node(const osm_node& node) {
  const std::string& railway = tag(node.tags, "railway");
  const std::string& pt = tag(node.tags, "public_transport");
  return railway == "station" || railway == "halt" || railway == "stop" || pt == "stop_position" ||
         pt == "station";
}

std::vector<named_station> named_stations(const osm_data& data) {
  std::map<std::string, named_station> by_name;
  // Nodes in id order, so that the name and the first node do not hang on the hash's order.
  std::vector<const osm_node*> nodes;
  for (const auto& [id, node] : data.nodes)
    if (is_station_node(node) && !tag(node.tags, "name").empty()) nodes.push_back(&node);
  std::sort(nodes.begin(), nodes.end(),
            [](const osm_node* a, const osm_node* b) { return a->id < b->id; });
  for (const osm_node* node : nodes) {
    const std::string& name = tag(node->tags, "name");
    // Names that fold alike become one station. It keeps the spelling and coordinates of the
    // lowest node id, and every node id is appended in id order.
    auto [it, added] = by_name.try_emplace(fold_case(name));
    if (added) it->second = {name, {}, {node->lat, node->lon}};
    it->second.nodes.push_back(node->id);
  }
  std::vector<named_station> out;
  // The output follows the order of the folded names, as the map sorts them.
  for (auto& [key, station] : by_name) out.push_back(std::move(station));
  return out;
}

bool parse_coordinate(const std::string& text, lat_lon& where) {
  double lat = 0, lon = 0;
  int used = 0;
  // %n records how much text was consumed. The whole text must be used, so "45.0,10.0 x" is not a
  // coordinate.
  if (std::sscanf(text.c_str(), " %lf , %lf %n", &lat, &lon, &used) != 2 ||
      static_cast<size_t>(used) != text.size())
    return false;
  if (lat < -90 || lat > 90 || lon < -180 || lon > 180) return false;
  where = {lat, lon};
  return true;
}

place find_place(const track_graph& graph, const std::vector<named_station>& stations,
                 const std::string& text, const std::string& option) {
  lat_lon where;
  if (parse_coordinate(text, where)) {
    track_point p;
    if (!graph.nearest(where, p)) throw import_error("the data holds no track");
    if (p.offset > kNearestTrack)
      throw import_error(option + " " + text + ": the nearest track is " +
                         std::to_string(static_cast<long>(p.offset)) + " m away");
    // A coordinate place is named by its text to five decimals and carries no nodes.
    return {coordinate_text(where), {p}, {}};
  }
  const std::string key = fold_case(text);
  for (const named_station& s : stations) {
    if (fold_case(s.name) != key) continue;
    place found{s.name, {}, s.nodes};
    // Stop positions on the track are where trains stop; without them, the nearest track.
    for (int64_t id : s.nodes) {
      uint32_t v;
      if (!graph.vertex_of(id, v)) continue;
      for (size_t k : graph.touching(v)) {
        const track_segment& g = graph.segments()[k];
        // Each station node that is a vertex gives one point per touching segment: at 0 where the
        // segment starts there, and at its length where it ends there.
        found.points.push_back({k, g.from == v ? 0.0 : g.length, graph.vertex_place(v), 0});
      }
    }
    // The nearest-track fallback runs only when no node of the station is a vertex.
    if (found.points.empty())
      for (int64_t id : s.nodes) {
        const osm_node& n = graph.data().nodes.at(id);
        track_point p;
        if (graph.nearest({n.lat, n.lon}, p) && p.offset <= kNearestTrack)
          found.points.push_back(p);
      }
    if (found.points.empty())
      throw import_error(option + " " + text + ": no track within " +
                         std::to_string(static_cast<int>(kNearestTrack)) + " m of the station");
    return found;
  }
  std::vector<std::pair<size_t, std::string>> offers;
  for (const named_station& s : stations)
    offers.push_back({edit_distance(key, fold_case(s.name)), s.name});
  // The stable sort keeps equal distances in the stations' order.
  std::stable_sort(offers.begin(), offers.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string message = option + " " + text + ": no station or stop of that name";
  if (offers.empty()) {
    message += "; the data names none: give the place as LAT,LON";
  } else {
    // A guess is offered only within max(2, a third of the key's bytes) edits. For "alfa" that
    // limit is 2, so Alpha, 2 away, is offered.
    message += offers.front().first <= std::max<size_t>(2, key.size() / 3)
                   ? "; did you mean '" + offers.front().second + "'?"
                   : "";
    message += " The data names:";
    for (const auto& [distance, name] : offers) message += " '" + name + "'";
  }
  throw import_error(message);
}

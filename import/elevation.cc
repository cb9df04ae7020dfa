/*
 * Reads .hgt tiles, cached per whole degree, and interpolates bilinearly between their posts. It
 * also turns heights along the path into gradient rows on the 50 m grid, averaged over the train's
 * length and clamped to ±60 per mille. take_gradients uses ele tags on the path's nodes first.
 * With fewer than two of those it samples the tiles every 50 m, and with still fewer than two
 * heights it makes the line level.
 */
#include "import/elevation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "import/journey_steps.h"
#include "platform/regular_file.h"

std::string hgt_name(int lat, int lon) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%c%02d%c%03d.hgt", lat < 0 ? 'S' : 'N', std::abs(lat),
                lon < 0 ? 'W' : 'E', std::abs(lon));
  return buffer;
}

const hgt_tiles::tile* hgt_tiles::load(int lat, int lon) {
  // Every tile asked for stays in the map, a failed one as an empty optional, so a bad or absent
  // file is read and listed in missing_ once.
  auto [it, added] = tiles_.try_emplace({lat, lon});
  if (added) {
    const std::string name = hgt_name(lat, lon);
    const regular_file_read file = read_regular_file(folder_ + "/" + name, 64u << 20);
    const size_t n = file.bytes.size() / 2;
    // Only a square grid of 16-bit posts is accepted: 1201 * 1201 * 2 bytes gives side 1201, and
    // any other size is treated as missing.
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(n))));
    if (!file.ok || side < 2 ||
        static_cast<size_t>(side) * static_cast<size_t>(side) * 2 != file.bytes.size()) {
      missing_.push_back(name);
    } else {
      tile t{side, std::vector<int16_t>(n)};
      // Each post is two bytes, high byte first.
      for (size_t i = 0; i < n; ++i)
        t.heights[i] = static_cast<int16_t>((static_cast<unsigned char>(file.bytes[2 * i]) << 8) |
                                            static_cast<unsigned char>(file.bytes[2 * i + 1]));
      it->second = std::move(t);
    }
  }
  return it->second ? &*it->second : nullptr;
}

std::optional<double> hgt_tiles::height(lat_lon p) {
  const int lat0 = static_cast<int>(std::floor(p.lat)), lon0 = static_cast<int>(std::floor(p.lon));
  const tile* t = load(lat0, lon0);
  if (!t) return std::nullopt;
  const double last = t->side - 1;
  // Row 0 is the tile's north edge.
  const double row = (1.0 - (p.lat - lat0)) * last, column = (p.lon - lon0) * last;
  // Clamped so a post always lies beyond: on the south or east edge r is side - 2 and fr is 1.
  const int r = std::min(static_cast<int>(row), t->side - 2),
            c = std::min(static_cast<int>(column), t->side - 2);
  const double fr = row - r, fc = column - c;
  auto at = [&](int rr, int cc) {
    return t
        ->heights[static_cast<size_t>(rr) * static_cast<size_t>(t->side) + static_cast<size_t>(cc)];
  };
  const int16_t corners[4] = {at(r, c), at(r, c + 1), at(r + 1, c), at(r + 1, c + 1)};
  // -32768 marks a void; one void corner makes the whole cell unknown.
  for (int16_t h : corners)
    if (h == -32768) return std::nullopt;
  return (corners[0] * (1 - fc) + corners[1] * fc) * (1 - fr) +
         (corners[2] * (1 - fc) + corners[3] * fc) * fr;
}

std::vector<journey_gradient> gradients_from_heights(
    const std::vector<std::pair<double, double>>& heights, int32_t length, int smoothing) {
  std::vector<journey_gradient> out{{0, 0}};
  if (heights.size() < 2 || length <= 0) return out;
  // The height at every cell's start, straight between the known heights.
  auto height_at = [&](double s) {
    // Pairing s with -1e300 finds the first known height at or after s, whatever its value.
    auto it = std::lower_bound(heights.begin(), heights.end(), std::make_pair(s, -1e300));
    if (it == heights.begin()) return it->second;
    if (it == heights.end()) return heights.back().second;
    const auto& [s1, h1] = *it;
    const auto& [s0, h0] = *(it - 1);
    return s1 > s0 ? h0 + (h1 - h0) * (s - s0) / (s1 - s0) : h1;
  };
  // The half-window is at least 25 m, so it always spans a whole cell. For example, smoothing 200
  // at cell 1000 averages from 925 to 1125.
  const double half = std::max(25, smoothing / 2);
  int previous = 0;
  for (int32_t at = 0; at < length; at += 50) {
    // The mean gradient over the train's length centred on the cell.
    const double lo = std::max(0.0, at + 25.0 - half),
                 hi = std::min<double>(length, at + 25.0 + half);
    if (hi <= lo) break;
    const int g = static_cast<int>(std::lround((height_at(hi) - height_at(lo)) / (hi - lo) * 1000));
    const int clamped = std::clamp(g, -60, 60);
    // A row is added only where the rounded value changes; a change at cell 0 overwrites the
    // initial row instead.
    if (clamped == previous) continue;
    if (at == 0)
      out[0].per_mille = clamped;
    else
      out.push_back({at, clamped});
    previous = clamped;
  }
  return out;
}

void take_gradients(journey& j, const osm_data& data, const journey_options& options) {
  std::vector<std::pair<double, double>> heights;
  for (const path_point& p : j.path.points) {
    if (p.node == 0) continue;
    const std::string& ele = tag(data.nodes.at(p.node).tags, "ele");
    char* end = nullptr;
    const double h = std::strtod(ele.c_str(), &end);
    // Empty or non-numeric ele values are skipped.
    if (!ele.empty() && end != ele.c_str()) heights.push_back({p.at, h});
  }
  if (heights.size() < 2 && !options.elevation_dir.empty()) {
    // A single tagged height is dropped, so tagged and tile heights are never mixed.
    heights.clear();
    hgt_tiles tiles(options.elevation_dir);
    size_t piece = 0;
    for (double s = 0; s <= j.path_length; s += 50) {
      while (piece + 2 < j.path.points.size() && j.path.points[piece + 1].at < s) ++piece;
      const path_point& a = j.path.points[piece];
      const path_point& b = j.path.points[std::min(piece + 1, j.path.points.size() - 1)];
      // t stays within the piece, and a zero-length piece uses a's place.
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
  // The gradients are computed over the grid length j.length, not the exact path length.
  j.gradients = gradients_from_heights(heights, j.length, options.train_length);
}

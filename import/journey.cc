// The journey put together: the path between the places, then each kind of object of the data
// on it turned into what the sources hold, each placed on a free cell, the rest told.
#include "import/journey.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "import/curve_fit.h"
#include "import/elevation.h"
#include "import/journey_steps.h"
#include "import/name_text.h"
#include "import/speed_tags.h"

namespace {

constexpr int kFallbackSpeed = 100;

}  // namespace

// Rounds to the nearest multiple of 50 m, halves away from zero: 1574 gives 1550 and 25 gives 50.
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
  // The check is made on the rounded length, while the message reports the unrounded path length.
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
  // fit_curves receives the grid length so that no curve row runs past the journey's end.
  j.curves = fit_curves(j.path, j.length);
  // Stations are placed before boards and signals, then tunnels, milestones and gradients, each
  // step filling its part of j.
  place_stations(j, data, stations, from, to);
  place_boards_and_signals(j, data);
  take_tunnels(j, data);
  take_milestones(j, data);
  take_gradients(j, data, options);
  // Source names are derived last, once the stations are placed. Each change source_name reports
  // becomes a train note naming its station.
  for (journey_station& s : j.stations) {
    std::vector<std::string> changes;
    s.source_name = source_name(s.name, changes);
    for (const std::string& c : changes) j.train_notes.push_back("station " + s.name + ": " + c);
  }
  return j;
}

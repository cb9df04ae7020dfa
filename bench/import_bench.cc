// The cost of import: the largest test extract read and a journey across it made into the two
// sources, and a synthetic line of 1,000 km (a node every 50 m, curves of 4000 m and more, a
// change of maxspeed every 5 km, a station every 25 km, a signal every 2 km), the journey
// between its first and its 38th station (989 km along the track).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "import/journey.h"
#include "import/osm_file.h"
#include "import/sources.h"

namespace {

const std::string kExtract = std::string(SC_SOURCE_DIR) + "/testdata/osm/sankt_poelten.geojson";

osm_data synthetic_line(double kilometres) {
  osm_data data;
  const double metres_per_degree = 6371008.8 * 3.14159265358979 / 180;
  const int nodes = static_cast<int>(kilometres * 20);
  osm_way way{1, {}, {{"railway", "rail"}, {"maxspeed", "160"}}};
  const int speeds[] = {160, 120, 80, 140};
  for (int i = 0; i <= nodes; ++i) {
    const double x = i * 50.0, y = 1000 * std::sin(x / 2000);
    const int64_t id = i + 1;
    osm_node n{id, 45 + y / metres_per_degree, 10 + x / (metres_per_degree * 0.7), {}};
    if (i % 500 == 0)
      n.tags = {{"railway", "station"}, {"name", "Station " + std::to_string(i / 500)}};
    else if (i % 40 == 0)
      n.tags = {{"railway", "signal"}, {"railway:signal:direction", "forward"}};
    data.nodes[id] = n;
    way.nodes.push_back(id);
    if (i > 0 && i % 100 == 0) {
      data.ways.push_back(way);
      way = {static_cast<int64_t>(data.ways.size() + 1),
             {id},
             {{"railway", "rail"}, {"maxspeed", std::to_string(speeds[data.ways.size() % 4])}}};
    }
  }
  if (way.nodes.size() > 1) data.ways.push_back(way);
  return data;
}

void BM_ImportLargestExtract(benchmark::State& state) {
  for (auto _ : state) {
    const osm_data data = read_osm_file(kExtract);
    const journey j = make_journey(data, "48.2226675,15.3434474", "48.1984547,15.8974439", {});
    benchmark::DoNotOptimize(line_source(j, {}).size() + train_source(j, {}).size());
  }
}
BENCHMARK(BM_ImportLargestExtract)->Unit(benchmark::kMillisecond);

void BM_ImportSynthetic1000km(benchmark::State& state) {
  const osm_data data = synthetic_line(1000);
  journey last;
  for (auto _ : state) {
    journey j = make_journey(data, "Station 0", "Station 37", {});
    benchmark::DoNotOptimize(line_source(j, {}).size() + train_source(j, {}).size());
    last = std::move(j);
  }
  // What was made, to see the measure is of a whole journey.
  state.counters["km"] = last.length / 1000.0;
  state.counters["stations"] = static_cast<double>(last.stations.size());
  state.counters["curves"] = static_cast<double>(last.curves.size());
  state.counters["signals"] = static_cast<double>(last.signals.size());
}
BENCHMARK(BM_ImportSynthetic1000km)->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Builds a route's timetable: reads its features from cells and records, takes the highest speed
 * limit as the speed braking from mass is converted from, and computes the timetable under those
 * rates.
 */
#include "timetable/route_timetable.h"

#include <algorithm>

timetable route_timetable(const std::vector<track_cell>& cells,
                          const std::vector<scenario_record>& records,
                          const rate_overrides& overrides) {
  return route_timetable(read_route_features(cells, records), records, overrides);
}

timetable route_timetable(const route_features& features,
                          const std::vector<scenario_record>& records,
                          const rate_overrides& overrides) {
  const route_data data = read_route_records(records).data;
  // With no speed runs it stays 0, and rates_for then makes no conversion from mass.
  double top_kmh = 0;
  for (const value_run& r : features.speed)
    top_kmh = std::max(top_kmh, static_cast<double>(r.value));
  return compute_timetable(features, rates_for(data.braked_mass, overrides, data.cars, top_kmh));
}

// The timetable of a compiled route, from its cells and records as a reader of its files sees
// them, under the train's own rates: its cars from the records, its braking rate the service
// rate unless the author asks for one from its braked mass (from its highest limit on the
// route) or gives one.
#pragma once

#include <vector>

#include "inspect/route_features.h"
#include "model/route_model.h"
#include "timetable/timetable.h"

// `records` holds scenario_record_count entries.
timetable route_timetable(const std::vector<track_cell>& cells,
                          const std::vector<scenario_record>& records,
                          const rate_overrides& overrides);

// The same from the features already read from them.
timetable route_timetable(const route_features& features,
                          const std::vector<scenario_record>& records,
                          const rate_overrides& overrides);

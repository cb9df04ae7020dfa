// The import's timetable: the journey's sources compiled in memory as check compiles them, and
// each leg given the modelled run's time with its recovery margin, rounded up to whole minutes.
#pragma once

#include <string>

#include "cli/checked_run.h"
#include "import/journey.h"

// Sets every station's stop value and scheduled time, from `departure` (seconds since
// midnight) with `dwell` seconds at each station between the first and the last. Returns an
// empty text, or why the journey cannot be timed.
std::string time_journey(journey& j, int32_t departure, int dwell, const source_run& names);

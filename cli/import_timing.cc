#include "cli/import_timing.h"

#include <cmath>
#include <sstream>

#include "diagnostics/warning_kinds.h"
#include "import/sources.h"
#include "timetable/recovery_margin.h"

namespace {

source_run with_sources(const journey& j, const source_run& names) {
  source_run run;
  run.line_source = names.line_source;
  run.train_source = names.train_source;
  run.lint.warnings.disabled = off_by_default();
  run.route = names.route;
  run.train = names.train;
  run.line_bytes = line_source(j, {});
  run.train_bytes = train_source(j, {});
  return run;
}

}  // namespace

std::string time_journey(journey& j, int32_t departure, int dwell, const source_run& names) {
  const size_t last = j.stations.size() - 1;
  for (size_t i = 0; i <= last; ++i) {
    journey_station& s = j.stations[i];
    s.stop_value = i == 0 ? 1 : i == last ? 0 : dwell;
    // Any rising times do for the first compile: the modelled runs do not hang on them.
    s.scheduled = departure + static_cast<int32_t>(i) * 60;
  }
  std::vector<diagnostic> dropped;
  diagnostic_engine quiet(keeper(dropped));
  const checked_run checked = run_checked(with_sources(j, names), quiet);
  // The timetable must have one leg for each pair of neighbouring stations. Any other count means
  // the rows did not compile as the journey holds them.
  if (!checked.route_times || checked.route_times->legs.size() != last) {
    // A fault of the import itself: what the compile said tells which row.
    std::ostringstream said;
    for (const diagnostic& d : checked.diagnostics) print_diagnostic(said, d);
    return "the journey's sources do not compile to a timetable of its " +
           std::to_string(j.stations.size()) + " stations:\n" + said.str();
  }
  int32_t at = departure;
  for (size_t k = 0; k < last; ++k) {
    const timetable_leg& leg = checked.route_times->legs[k];
    if (!std::isfinite(leg.modelled))
      return "no train gets from " + j.stations[k].name + " to " + j.stations[k + 1].name +
             ": a limit of 0 on the way";
    const double run = leg.modelled + recovery_margin(leg.modelled, leg.distance);
    const double due = at + run + j.stations[k + 1].stop_value;
    // Rounds up to the next whole minute. The 1e-9 keeps an exact minute from being pushed one
    // minute later by float error. For example, at 28800 with a run of 125.3 and a 30 s stop, due
    // is 28955.3, which is 482.59 minutes, so at becomes 28980.
    at = static_cast<int32_t>(std::ceil(due / 60 - 1e-9)) * 60;
    j.stations[k + 1].scheduled = at;
  }
  if (j.stations.back().scheduled >= 24 * 3600)
    return "the journey ends after midnight; give an earlier --departure";
  return {};
}

/*
 * Hooks a timetable check onto the form's finished route check. When no faults were reported, it
 * builds the timetable from the track cells and records, then reports each finding as a warning at
 * the leg's later station, with a note at its earlier one.
 */
#include "cli/timetable_check.h"

#include <vector>

#include "timetable/findings.h"
#include "timetable/route_timetable.h"

void check_timetable(Form1& form, const rate_overrides& rates, std::optional<timetable>* kept) {
  form.finished_route_check = [rates, kept](Form1& f) {
    // After any fault there is no timetable, and *kept is left as it was.
    if (f.faults_reported > 0) return;
    const std::vector<scenario_record> records(f.scenario_records.begin(), f.scenario_records.end());
    timetable t = route_timetable(f.track_cells, records, rates);
    for (const timetable_finding& found : timetable_findings(t)) {
      const timetable_leg& leg = t.legs[found.leg];
      diagnostic d = f.station_warning(t.stations[leg.to].entry, found.kind, found.detail);
      d.related.push_back(f.station_note(t.stations[leg.from].entry, found.note));
      f.report_warning(d);
    }
    // The move comes last because the loop above still reads t; a null kept only skips this
    // handover.
    if (kept) *kept = std::move(t);
  };
}

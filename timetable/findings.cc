/*
 * Turns each leg of a timetable into at most one warning, with a detail for its later station and
 * a note for its earlier one. timetable_findings walks the legs and tests each against a fixed
 * ladder of conditions, keeping the first that holds. The helpers here format distances and margin
 * shares, while clock_text, duration_text and rates_words are defined elsewhere.
 */
#include "timetable/findings.h"

#include <cmath>
#include <cstdio>

#include "timetable/clock_text.h"

// Below 1000 the distance is rounded to whole metres, and above it is shown in kilometres with one
// decimal, so 12340 gives "12.3 km".
std::string distance_text(double metres) {
  char text[48];
  if (metres < 1000)
    std::snprintf(text, sizeof text, "%.0f m", metres);
  else
    std::snprintf(text, sizeof text, "%.1f km", metres / 1000);
  return text;
}

namespace {

// "it arrives at 8:28:38 at the earliest, and it stops 60 s there", "it gets there at 8:28:38".
std::string reaching(const timed_station& b, double at, const std::string& how) {
  // A station with a positive stop value gets the arrival wording with its dwell, and any other
  // only the time it is reached.
  return b.stop_value > 0 ? "it arrives at " + clock_text(at) + how + ", and it stops " +
                                std::to_string(b.stop_value) + " s there"
                          : "it gets there at " + clock_text(at) + how;
}

}  // namespace

std::string margin_words(double percent) {
  char text[32];
  // %g drops trailing zeros and %% prints the percent sign itself.
  std::snprintf(text, sizeof text, "%g %%", percent);
  return text;
}

std::vector<timetable_finding> timetable_findings(const timetable& t) {
  std::vector<timetable_finding> out;
  // Each finding keeps the leg's index k so the caller can place the detail and the note.
  for (size_t k = 0; k < t.legs.size(); ++k) {
    const timetable_leg& leg = t.legs[k];
    const timed_station& a = t.stations[leg.from];
    const timed_station& b = t.stations[leg.to];
    const std::string due = "due " + clock_text(b.scheduled);
    const std::string from = a.name + " (" + clock_text(a.scheduled) + ", " +
                             distance_text(leg.distance) + ")";
    const std::string note = "the leg starts at " + a.name + ", due " + clock_text(a.scheduled);
    // The else-if chain keeps one finding per leg, and checking the order first means every later
    // test sees a due time that moves forward.
    if (b.scheduled <= a.scheduled) {
      out.push_back({warning_kind::timetable_order, k,
                     due + ", not after " + a.name + " before it, due " + clock_text(a.scheduled),
                     a.name + " is due " + clock_text(a.scheduled) + " here"});
    } else if (leg.blocked_at) {
      // The leg has a limit of 0, and its metre is rounded to a whole number for the text.
      out.push_back({warning_kind::timetable, k,
                     due + "; no train gets here from " + from + ": the speed limit is 0 km/h at " +
                         std::to_string(std::lround(*leg.blocked_at)) + " m",
                     note});
    } else if (leg.line_speed > leg.scheduled) {
      // With 300 s scheduled and 330 s at line speed, the 30 s difference goes to duration_text.
      out.push_back({warning_kind::timetable, k,
                     due + "; at line speed from " + from + " " +
                         reaching(b, a.scheduled + leg.line_speed, " at the earliest") + ": " +
                         duration_text(leg.line_speed - leg.scheduled) +
                         " more than the timetable gives",
                     note});
    } else if (!std::isfinite(leg.modelled)) {
      // Stalled on this leg's climb, or never got to its start: then the leg before is told.
      if (std::isfinite(t.runs[leg.run].seconds_at(a.place)))
        out.push_back({warning_kind::timetable, k,
                       due + "; no train gets here from " + from +
                           " in the modelled run: it stalls on a climb it cannot gain speed "
                           "on, at " +
                           rates_words(t.rates),
                       note});
    } else if (verdict_of(t, leg) == leg_verdict::late) {
      out.push_back({warning_kind::timetable, k,
                     due + "; in the modelled run from " + from + " " +
                         reaching(b, leg.modelled_arrival(a), "") + ": " +
                         duration_text(leg.modelled - leg.scheduled) + " late, at " +
                         rates_words(t.rates),
                     note});
    } else if (verdict_of(t, leg) == leg_verdict::tight) {
      // Here the slack is positive but smaller than the leg's recovery margin, and the text spells
      // out how that margin is made up.
      out.push_back(
          {warning_kind::timetable_tight, k,
           due + "; in the modelled run from " + from + " " +
               reaching(b, leg.modelled_arrival(a), "") + ": " + duration_text(leg.slack()) +
               " to spare, less than the recovery margin of " + duration_text(leg.margin) + " (" +
               margin_words(t.rates.margin_percent) + " of the modelled " +
               duration_text(leg.modelled) + " and 1.5 min per 100 km), at " + rates_words(t.rates),
           note});
    }
  }
  // Findings come out in leg order, and a leg with nothing to report adds nothing.
  return out;
}

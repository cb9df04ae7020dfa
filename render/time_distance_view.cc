/*
 * Draws the time-distance diagram under the profiles. It copies their distance axis (left, x0, x1
 * and axis_end), so a metre falls at the same page x in both. layout_time_distance sizes the strip
 * of station names from the longest shortened name, chooses a time step and range from the
 * schedule and from where each leg's runs end, and sets the panel's height. draw_time_distance
 * then draws the frame, the station names and lines, each leg's line-speed and modelled runs with
 * their slack labels, and the scheduled line last. With no legs the layout only reserves a line
 * for a note, and time_distance_marks reports no marks.
 */
#include "render/time_distance_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "render/nice_numbers.h"
#include "render/picture_style.h"
#include "timetable/clock_text.h"
#include "timetable/findings.h"

namespace {

constexpr double kNameFont = kSmallText;
constexpr double kNameGap = 12.5;
// Names are shortened to this length both when measured in the layout and when drawn, so the
// strip's height matches the text that is drawn.
constexpr size_t kLongestName = 25;
// The panel's height: so many page units a minute, within bounds.
constexpr double kPerMinute = 7, kLeastHeight = 320, kMostHeight = 760;
// Room under the panel for the kilometre ticks, whose labels sit at +16, and the axis title at
// +32.
constexpr double kAxisHeight = 40;
// Steps of the time lines, in seconds: the first that leaves at most ten lines.
constexpr double kTimeSteps[] = {60, 120, 300, 600, 900, 1200, 1800, 3600, 7200, 10800, 21600, 43200};

// Drops the last three characters that clock_text gives, the seconds and their colon.
std::string hours_minutes(double seconds) {
  const std::string text = clock_text(seconds);
  return text.substr(0, text.size() - 3);  // "8:30:00" reads "8:30"
}

// The latest time the diagram must show for a leg: its stop and where its runs end.
double latest_of(const timetable& t, const timetable_leg& leg) {
  const timed_station& a = t.stations[leg.from];
  const timed_station& b = t.stations[leg.to];
  double latest = std::max<double>(a.scheduled, b.scheduled);
  // A run with no finite time is skipped, so a leg no train gets through cannot stretch the time
  // range.
  for (double run : {leg.modelled, leg.line_speed})
    if (std::isfinite(run)) latest = std::max(latest, a.scheduled + run);
  return latest;
}

// Both coordinates are clamped to the panel, so a run that goes past the axis end or past t1 is
// drawn along the frame's edge instead of outside it.
std::string point(const time_distance_view& v, double metre, double seconds) {
  return svg_number(v.page_x(std::clamp(metre, 0.0, v.axis_end))) + " " +
         svg_number(v.page_y(std::clamp(seconds, v.t0, v.t1)));
}

std::string leg_words(const timetable& t, const timetable_leg& leg) {
  const timed_station& a = t.stations[leg.from];
  const timed_station& b = t.stations[leg.to];
  return a.name + " to " + b.name + ", " + distance_text(leg.distance) + ": the timetable gives " +
         duration_text(leg.scheduled) + ", the modelled run takes " + duration_text(leg.modelled) +
         ", line speed " + duration_text(leg.line_speed) + "; slack " +
         duration_text(leg.slack(), true);
}

// Written as !(slack >= 0) so that a NaN slack also counts as late, not only a negative one.
bool late(const timetable_leg& leg) { return !(leg.slack() >= 0); }

// The run at each step's limit from the leg's departure: straight between the changes of limit.
std::string line_speed_path(const timetable& t, const timetable_leg& leg, const time_distance_view& v) {
  const timed_station& a = t.stations[leg.from];
  const double end = a.place + leg.distance;
  std::string d = "M" + point(v, a.place, a.scheduled);
  // Walks the limit steps in order and skips those that end at or before the current metre. It
  // stops at the first step past the leg's end, at a limit of zero or less, or at a gap where a
  // step starts beyond `at`, so in those cases the path ends short of the leg's end.
  double at = a.place, clock = a.scheduled;
  for (const limit_step& s : t.limits) {
    if (s.to <= at) continue;
    if (s.from >= end || s.kmh <= 0 || s.from > at) break;
    const double to = std::min(s.to, end);
    // Each step is crossed at its limit in metres per second. For example, 2000 m at 72 km/h (20
    // m/s) adds 100 s to the clock.
    clock += (to - at) / (s.kmh / 3.6);
    at = to;
    d += " L" + point(v, at, clock);
  }
  return d;
}

// The leg's part of its modelled run, from the leg's departure.
std::string modelled_path(const timetable& t, const timetable_leg& leg, const time_distance_view& v) {
  const timed_station& a = t.stations[leg.from];
  const modelled_run& run = t.runs[leg.run];
  // `left` is the run's own time at the leg's start. Each point's time is shifted by scheduled -
  // left, so the leg's part of the run starts at the scheduled departure. For example, if the run
  // reaches the station at 500 s and departs at 28800 s, a point at 620 s plots at 28920 s.
  const double end = a.place + leg.distance, left = run.seconds_at(a.place);
  std::string d = "M" + point(v, a.place, a.scheduled);
  if (!std::isfinite(left)) return d;
  // The argument passed to points scales with the axis length, so the sampling follows the route's
  // length rather than being fixed in metres.
  for (const run_point& p : run.points(v.axis_end / 1500)) {
    if (p.metre <= a.place) continue;
    if (p.metre >= end || !std::isfinite(p.seconds)) break;
    d += " L" + point(v, p.metre, a.scheduled + p.seconds - left);
  }
  // The path closes at the leg's end at scheduled + modelled, because the loop stops before
  // reaching `end`.
  if (std::isfinite(leg.modelled)) d += " L" + point(v, end, a.scheduled + leg.modelled);
  return d;
}

void draw_frame(svg_writer& svg, const time_distance_view& v) {
  const double bottom = v.top + v.height;
  svg.element("rect", {{"class", "panel"}, {"x", svg_number(v.x0)}, {"y", svg_number(v.top)},
                       {"width", svg_number(v.x1 - v.x0)}, {"height", svg_number(v.height)},
                       {"fill", "#fbfbfd"}, {"stroke", "#999"}, {"stroke-width", "0.8"}});
  // The vertical grid starts at one step and stays short of the axis end, so no grid line falls on
  // the frame's left or right edge.
  const double km_step = nice_step(v.axis_end / 1000, 12);
  for (double km = km_step; km * 1000 < v.axis_end; km += km_step) {
    const std::string x = svg_number(v.page_x(km * 1000));
    svg.element("line", {{"class", "grid"}, {"x1", x}, {"x2", x}, {"y1", svg_number(v.top)},
                         {"y2", svg_number(bottom)}, {"stroke", "#e4e4ea"}, {"stroke-width", "0.8"}});
  }
  // The half-second tolerance keeps the line at t1 even when the repeated sums drift a little
  // below it.
  for (double s = v.t0; s <= v.t1 + 0.5; s += v.step) {
    const std::string y = svg_number(v.page_y(s));
    svg.element("line", {{"class", "grid"}, {"x1", svg_number(v.x0)}, {"x2", svg_number(v.x1)},
                         {"y1", y}, {"y2", y}, {"stroke", "#e4e4ea"}, {"stroke-width", "0.8"}});
    svg.text_element("text",
                     {{"x", svg_number(v.x0 - 5)},
                      {"y", svg_number(v.page_y(s) + 3.5)},
                      {"text-anchor", "end"},
                      {"font-size", svg_number(kSmallText)},
                      {"fill", "#444"}},
                     hours_minutes(s));
  }
  const double cx = v.left + 12, cy = v.top + v.height / 2;
  draw_panel_title(svg, cx, cy, "time of day");
  // The distance axis, as the profiles' reads.
  const std::string y = svg_number(bottom);
  svg.open("g",
           {{"class", "distance-axis"}, {"font-size", svg_number(kSmallText)}, {"fill", "#333"}});
  // The 1e-6 tolerance lets the tick at the axis end be drawn when the axis end is a whole number
  // of steps.
  for (double km = 0; km * 1000 <= v.axis_end + 1e-6; km += km_step) {
    const std::string x = svg_number(v.page_x(km * 1000));
    svg.element("line", {{"x1", x}, {"x2", x}, {"y1", y}, {"y2", svg_number(bottom + 5)},
                         {"stroke", "#333"}});
    svg.text_element("text", {{"x", x}, {"y", svg_number(bottom + 16)}, {"text-anchor", "middle"}},
                     svg_number(km));
  }
  svg.text_element("text",
                   {{"x", svg_number((v.x0 + v.x1) / 2)},
                    {"y", svg_number(bottom + 32)},
                    {"text-anchor", "middle"},
                    {"font-size", svg_number(kSmallText)}},
                   "distance along the route (km)");
  svg.close();
}

std::string station_words(const timed_station& s) {
  return s.name + ": due " + clock_text(s.scheduled) +
         (s.stop_value > 0 ? ", stops " + std::to_string(s.stop_value) + " s" : "") + " (" +
         svg_number(s.place) + " m)";
}

void draw_stations(svg_writer& svg, const timetable& t, const time_distance_view& v) {
  svg.open("g", {{"class", "td-stations"}, {"font-size", svg_number(kNameFont)}, {"fill", "#111"}});
  for (size_t i = 0; i < t.stations.size(); ++i) {
    const timed_station& s = t.stations[i];
    const double x = v.page_x(std::clamp(s.place, 0.0, v.axis_end));
    const std::string sx = svg_number(x);
    svg.element("line", {{"class", "station-line"}, {"x1", sx}, {"x2", sx},
                         {"y1", svg_number(v.strip_bottom)}, {"y2", svg_number(v.top + v.height)},
                         {"stroke", kStationLineColour}, {"stroke-width", "0.8"},
                         {"stroke-dasharray", "3 3"}});
    // The name columns are pushed apart so names do not overlap. When a column moves more than
    // half a unit from its station, a leader runs from the station line up to the name, 6 units
    // above the strip's foot.
    const double col = v.name_columns[i];
    if (std::fabs(col - x) > 0.5)
      svg.element("line", {{"class", "label-leader"}, {"x1", sx}, {"y1", svg_number(v.strip_bottom)},
                           {"x2", svg_number(col)}, {"y2", svg_number(v.strip_bottom - 6)},
                           {"stroke", kStationLineColour}, {"stroke-width", "0.8"}});
    // The name is rotated -90 degrees about its own anchor so it reads upwards. The 0.35-font
    // shift to the right offsets the rotated baseline from the column.
    const double tx = col + kNameFont * 0.35, ty = v.strip_bottom - 8;
    svg.text_with_title({{"class", "td-station-label"}, {"data-m", svg_number(s.place)},
                         {"x", svg_number(tx)}, {"y", svg_number(ty)},
                         {"transform", "rotate(-90 " + svg_number(tx) + " " + svg_number(ty) + ")"}},
                        shortened(s.name, kLongestName), station_words(s));
  }
  svg.close();
}

void draw_legs(svg_writer& svg, const timetable& t, const time_distance_view& v) {
  for (const timetable_leg& leg : t.legs) {
    const timed_station& a = t.stations[leg.from];
    const timed_station& b = t.stations[leg.to];
    const std::string where = svg_number(a.place);
    svg.element_with_title("path", {{"class", "line-speed-run"}, {"data-m", where},
                                    {"d", line_speed_path(t, leg, v)}, {"fill", "none"},
                                    {"stroke", kLineSpeedRunColour}, {"stroke-width", "1.2"},
                                    {"stroke-dasharray", "5 3"}},
                           leg_words(t, leg));
    // Late legs are drawn with the late colour and class and a thicker stroke, 2.4 against 1.6.
    const bool is_late = late(leg);
    svg.element_with_title("path", {{"class", is_late ? "modelled-run late" : "modelled-run"},
                                    {"data-m", where}, {"d", modelled_path(t, leg, v)},
                                    {"fill", "none"},
                                    {"stroke", is_late ? kLateColour : kModelledColour},
                                    {"stroke-width", is_late ? "2.4" : "1.6"},
                                    {"stroke-linejoin", "round"}},
                           leg_words(t, leg));
    // The slack beside the leg's end.
    const double end = std::isfinite(leg.modelled) ? std::min(b.arrival(), a.scheduled + leg.modelled)
                                                   : b.arrival();
    // An infinite or NaN slack reads "no train gets through", a slack of zero or more shows as a
    // signed duration, and a late leg reads "late" plus the shortfall. It adds "beyond line speed"
    // when even the line-speed run takes longer than the scheduled time.
    const std::string text = !std::isfinite(leg.slack()) ? "no train gets through"
                             : !is_late ? duration_text(leg.slack(), true)
                             : "late " + duration_text(-leg.slack()) +
                                   (leg.line_speed > leg.scheduled ? ", beyond line speed" : "");
    // Right of the station and above the leg's end: the leg came from the left, the next one
    // leaves lower down.
    svg.text_with_title({{"class", is_late ? "leg-slack late" : "leg-slack"},
                         {"data-m", svg_number(b.place)},
                         {"x", svg_number(v.page_x(std::clamp(b.place, 0.0, v.axis_end)) + 4)},
                         {"y", svg_number(v.page_y(std::clamp(end, v.t0, v.t1)) - 3)},
                         {"font-size", svg_number(is_late ? kSmallText + 1 : kSmallText)},
                         {"font-weight", is_late ? "bold" : "normal"},
                         {"fill", is_late ? kLateColour : "#555"}},
                        text, leg_words(t, leg));
  }
}

// The scheduled stops (arrival to departure) joined by the scheduled line.
void draw_schedule(svg_writer& svg, const timetable& t, const time_distance_view& v) {
  std::string d;
  // The first station contributes only its departure. Each later station adds its arrival and then
  // its scheduled departure at the same x, so a stop shows as a straight segment at the station's
  // place.
  for (size_t i = 0; i < t.stations.size(); ++i) {
    const timed_station& s = t.stations[i];
    if (i > 0) d += (d.empty() ? "M" : " L") + point(v, s.place, s.arrival());
    d += (d.empty() ? "M" : " L") + point(v, s.place, s.scheduled);
  }
  svg.element("path", {{"class", "scheduled-line"}, {"d", d}, {"fill", "none"},
                       {"stroke", kScheduledColour}, {"stroke-width", "1.3"}});
  // The circles are drawn after the line so they sit on top of it.
  for (const timed_station& s : t.stations) {
    const double x = v.page_x(std::clamp(s.place, 0.0, v.axis_end));
    svg.element_with_title("circle", {{"class", "scheduled-stop"}, {"data-m", svg_number(s.place)},
                                      {"cx", svg_number(x)},
                                      {"cy", svg_number(v.page_y(std::clamp<double>(s.scheduled, v.t0, v.t1)))},
                                      {"r", "3"}, {"fill", "white"}, {"stroke", kScheduledColour},
                                      {"stroke-width", "1.5"}},
                           station_words(s));
  }
}

}  // namespace

time_distance_view layout_time_distance(const timetable& t, const profile_view& profiles,
                                        double top) {
  time_distance_view v;
  v.left = profiles.left;
  v.x0 = profiles.x0;
  v.x1 = profiles.x1;
  v.axis_end = profiles.axis_end;
  // With no legs, `drawn` is not set and only 24 units are reserved, which the drawing uses for
  // its note.
  if (t.legs.empty()) {
    v.bottom = top + 24;
    return v;
  }
  v.drawn = true;
  double longest = 0;
  std::vector<double> xs;
  for (const timed_station& s : t.stations) {
    longest = std::max(longest, text_width(shortened(s.name, kLongestName), kNameFont));
    xs.push_back(v.page_x(std::clamp(s.place, 0.0, v.axis_end)));
  }
  // The names are drawn rotated, so the strip must be as tall as the widest name, plus 14.
  v.strip_bottom = top + longest + 14;
  v.name_columns = columns_apart(xs, kNameGap, v.x0, v.x1);
  v.top = v.strip_bottom + 4;

  // `first` is the earliest scheduled time and `last` is the latest time any leg's stop or finite
  // run reaches.
  double first = t.stations.front().scheduled, last = first;
  for (const timed_station& s : t.stations) first = std::min<double>(first, s.scheduled);
  for (const timetable_leg& leg : t.legs) last = std::max(last, latest_of(t, leg));
  // The largest step is used when no step leaves ten lines or fewer. For example, a span of 3000 s
  // gives 50 lines at 60 s, 25 at 120 s and 10 at 300 s, so the step is 300 s.
  v.step = kTimeSteps[std::size(kTimeSteps) - 1];
  for (double step : kTimeSteps)
    if ((last - first) / step <= 10) {
      v.step = step;
      break;
    }
  // Both ends are rounded out to whole steps, and t1 is kept at least one step after t0. For
  // example, a first time of 28980 s with a step of 300 s gives t0 = 28800.
  v.t0 = std::floor(first / v.step) * v.step;
  v.t1 = std::max(std::ceil(last / v.step) * v.step, v.t0 + v.step);
  // The height is 7 units a minute within 320 to 760: 60 minutes gives 420, and 30 minutes gives
  // 210, which is raised to 320.
  v.height = std::clamp((v.t1 - v.t0) / 60 * kPerMinute, kLeastHeight, kMostHeight);
  v.bottom = v.top + v.height + kAxisHeight + 6;
  return v;
}

void draw_time_distance(svg_writer& svg, const timetable& t, const time_distance_view& v) {
  // The note counts the stations that have a scheduled time, as the layout found no legs between
  // them.
  if (!v.drawn) {
    svg.text_element("text", {{"class", "no-timetable-note"}, {"x", svg_number(v.x0)},
                              {"y", svg_number(v.bottom - 8)}, {"font-size", "12"}, {"fill", "#555"}},
                     "No time-distance diagram: " + std::to_string(t.stations.size()) +
                         (t.stations.size() == 1 ? " station has" : " stations have") +
                         " a scheduled time, and a leg needs two.");
    return;
  }
  // The data attributes record the axis end, the page span and the time range, so the diagram's
  // mapping can be read back from the SVG.
  svg.open("g", {{"class", "time-distance"},
                 {"data-axis-end", svg_number(v.axis_end)},
                 {"data-x0", svg_number(v.x0)},
                 {"data-x1", svg_number(v.x1)},
                 {"data-t0", svg_number(v.t0)},
                 {"data-t1", svg_number(v.t1)},
                 {"data-top", svg_number(v.top)},
                 {"data-bottom", svg_number(v.top + v.height)}});
  // Each later part is drawn over the earlier ones, so the scheduled line and its stops end up on
  // top of the runs.
  draw_frame(svg, v);
  draw_stations(svg, t, v);
  draw_legs(svg, t, v);
  draw_schedule(svg, t, v);
  svg.close();
}

// Three kinds of mark are always present when there are legs, and the late-leg mark is added only
// if some leg is late.
picture_marks time_distance_marks(const timetable& t) {
  if (t.legs.empty()) return {};
  picture_marks marks = {picture_mark::modelled_run, picture_mark::line_speed_run,
                         picture_mark::scheduled};
  for (const timetable_leg& leg : t.legs)
    if (late(leg)) marks.insert(picture_mark::late_leg);
  return marks;
}

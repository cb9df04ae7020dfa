/*
 * Turns a computed timetable into words, a column table and JSON. Each leg's verdict comes from
 * verdict_of, and tightness_words sums those verdicts into the one-line summary that both
 * print_timetable and timetable_json end with. The table puts each station's own due time and stop
 * on its row and, from the second row on, the figures of the leg that arrives there. Its columns
 * are padded by counted characters rather than bytes, so UTF-8 names line up. The JSON gives each
 * figure that can be infinite as null.
 */
#include "timetable/timetable_print.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "timetable/clock_text.h"
#include "timetable/findings.h"

namespace {

// Characters a UTF-8 name takes on a terminal, one each.
size_t shown_width(const std::string& s) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "LÈO", 4 bytes, counts
  // 3; a character that takes two terminal columns still counts one.
  return static_cast<size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Pads with spaces before (right) or after the text up to `width` counted characters; text already
// as wide or wider comes back as it is, not cut, and pushes the later columns along.
std::string padded(const std::string& s, size_t width, bool right) {
  const size_t w = shown_width(s);
  const std::string pad(w < width ? width - w : 0, ' ');
  return right ? pad + s : s + pad;
}

// What a leg's figures say, beside them: nothing where it is kept.
std::string verdict(const timetable& t, const timetable_leg& leg) {
  const leg_verdict v = verdict_of(t, leg);
  // Kept legs print nothing, so only legs that are tight or have something wrong get words on
  // their row.
  return v == leg_verdict::kept ? "" : verdict_words(v);
}

nlohmann::json seconds_or_null(double s) {
  // Infinite figures (no train gets through, or the run never reaches the leg) become JSON null;
  // the others are rounded to tenths, so a margin of 4 s plus 0.9 s reads 4.9.
  if (!std::isfinite(s)) return nullptr;
  return std::round(s * 10) / 10;
}

}  // namespace

std::string tightness_words(const timetable& t) {
  // compute_timetable makes one leg fewer than there are timed stations, so no legs means no timed
  // station or just one.
  if (t.legs.empty())
    return t.stations.empty() ? "no station has a scheduled time"
                              : "one station has a scheduled time: there is no leg to run";
  int late = 0, beyond = 0, tight = 0;
  const timetable_leg* tightest = nullptr;
  for (const timetable_leg& leg : t.legs) {
    const leg_verdict v = verdict_of(t, leg);
    // Counted as beyond: out of order, blocked and beyond line speed, the verdicts that hold
    // whatever the modelled run does.
    beyond += v != leg_verdict::late && v != leg_verdict::tight && v != leg_verdict::kept;
    late += v == leg_verdict::late;
    tight += v == leg_verdict::tight;
    // Strict less keeps the first of equal slacks; a leg with an infinite modelled time has a
    // slack of minus infinity and so becomes the tightest.
    if (!tightest || leg.slack() < tightest->slack()) tightest = &leg;
  }
  const std::string where = t.stations[tightest->from].name + " to " + t.stations[tightest->to].name;
  const std::string tight_words = std::to_string(tight) + (tight == 1 ? " leg is" : " legs are") +
                                  " tight (less slack than the recovery margin)";
  // With nothing late or beyond, every leg is kept or tight, so the least slack is 0 or more and
  // is shown with its sign.
  if (beyond + late == 0)
    return "the timetable can be kept: the least slack is " +
           duration_text(tightest->slack(), true) + ", " + where +
           (tight > 0 ? "; " + tight_words : "");
  std::string words;
  if (beyond > 0)
    words = std::to_string(beyond) + (beyond == 1 ? " leg" : " legs") +
            " cannot be kept even at line speed";
  if (late > 0)
    words += (words.empty() ? "" : "; ") + std::to_string(late) + (late == 1 ? " leg is" : " legs are") +
             " late in the modelled run";
  // Where the tightest slack is infinite no figure is given; otherwise the worst leg is told with
  // how late it is, so a slack of -20 s gives "by 0:20".
  if (std::isfinite(tightest->slack()))
    words += "; the worst, " + where + ", by " + duration_text(-tightest->slack());
  if (tight > 0) words += "; " + tight_words;
  return words;
}

void print_timetable(std::ostream& out, const timetable& t, const std::string& title) {
  out << title << ": " << t.stations.size() << " timed stations, " << t.legs.size()
      << (t.legs.size() == 1 ? " leg" : " legs") << "\nmodelled at " << rates_words(t.rates) << "\n";
  if (t.stations.empty()) {
    out << tightness_words(t) << "\n";
    return;
  }
  // Never narrower than the "station" heading, 7 characters.
  size_t name_width = 7;
  for (const timed_station& s : t.stations) name_width = std::max(name_width, shown_width(s.name));
  out << '\n'
      << padded("station", name_width, false) << "  " << padded("due", 8, true) << "  "
      << padded("stop", 4, true) << "  " << padded("distance", 9, true) << "  "
      << padded("line speed", 10, true) << "  " << padded("modelled", 8, true) << "  "
      << padded("arrives", 8, true) << "  " << padded("slack", 6, true) << "  "
      << padded("margin", 6, true) << "\n";
  for (size_t i = 0; i < t.stations.size(); ++i) {
    const timed_station& s = t.stations[i];
    out << padded(s.name, name_width, false) << "  " << padded(clock_text(s.scheduled), 8, true)
        << "  " << padded(std::to_string(s.stop_value), 4, true);
    // Leg i-1 runs from station i-1 to station i, so each row past the first carries the leg that
    // arrives at it; the first station shows only its time and stop.
    if (i > 0) {
      const timetable_leg& leg = t.legs[i - 1];
      char km[32];
      // Metres to kilometres with three decimals: 1000 m prints as "1.000 km".
      std::snprintf(km, sizeof km, "%.3f km", leg.distance / 1000);
      out << "  " << padded(km, 9, true) << "  " << padded(duration_text(leg.line_speed), 10, true)
          << "  " << padded(duration_text(leg.modelled), 8, true) << "  "
          << padded(clock_text(leg.modelled_arrival(t.stations[leg.from])), 8, true) << "  "
          << padded(duration_text(leg.slack(), true), 6, true) << "  "
          << padded(duration_text(leg.margin), 6, true);
      const std::string v = verdict(t, leg);
      if (!v.empty()) out << "  " << v;
    }
    out << "\n";
  }
  out << "\nline speed and modelled: the leg's running time, its stop excluded; arrives: the "
         "modelled\narrival when the train leaves the station before on time; slack: the time "
         "the\ntimetable gives the leg, less the modelled run; margin: the recovery margin, "
      << margin_words(t.rates.margin_percent)
      << " of the\nmodelled run and 1.5 min per 100 km: a leg with less slack is tight\n"
      << tightness_words(t) << "\n";
}

std::string timetable_json(const timetable& t, const std::string& route, const std::string& train) {
  using nlohmann::json;
  json stations = json::array();
  for (const timed_station& s : t.stations)
    stations.push_back({{"name", s.name},
                        {"entry", s.entry},
                        {"metre", s.place},
                        {"due_s", s.scheduled},
                        {"stop_s", s.stop_value}});
  json legs = json::array();
  for (const timetable_leg& leg : t.legs) {
    const timed_station& a = t.stations[leg.from];
    const timed_station& b = t.stations[leg.to];
    json item = {{"from", a.name},
                 {"to", b.name},
                 {"distance_m", leg.distance},
                 {"scheduled_s", leg.scheduled},
                 {"line_speed_s", seconds_or_null(leg.line_speed)},
                 {"modelled_s", seconds_or_null(leg.modelled)},
                 {"slack_s", seconds_or_null(leg.slack())},
                 {"margin_s", seconds_or_null(leg.margin)},
                 {"departs_s", a.scheduled},
                 {"due_s", b.scheduled},
                 {"stop_s", b.stop_value},
                 {"modelled_arrival_s", seconds_or_null(leg.modelled_arrival(a))},
                 {"verdict", verdict_words(verdict_of(t, leg))}};
    // Only a leg with a limit of 0 on the way gets this key.
    if (leg.blocked_at) item["blocked_at_m"] = *leg.blocked_at;
    legs.push_back(std::move(item));
  }
  // The braking source is "given" when the rates say so, else "braked mass" where one is set, else
  // "default"; the braked-mass figures are added only when a braked mass is set.
  json rates = {{"acceleration_m_s2", t.rates.acceleration},
                {"deceleration_m_s2", t.rates.deceleration},
                {"deceleration_from", t.rates.deceleration_given ? "given"
                                      : t.rates.braked_mass     ? "braked mass"
                                                                : "default"}};
  if (t.rates.braked_mass) {
    rates["braked_mass_percent"] = *t.rates.braked_mass;
    rates["braking_from_kmh"] = t.rates.braking_from_kmh;
  }
  rates["cars"] = t.rates.cars;
  rates["car_length_m"] = t.rates.car_length;
  rates["train_length_m"] = t.rates.train_length();
  rates["margin_percent"] = t.rates.margin_percent;
  json all = {{"route", route},     {"train", train},   {"rates", std::move(rates)},
              {"stations", stations}, {"legs", legs}, {"summary", tightness_words(t)}};
  // A name in Windows-1252 read from a file that is not UTF-8 becomes U+FFFD, not a failure.
  return all.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// The recovery margin a timetable planner adds to a leg's modelled running time, so that a
// driver who loses a little time on the way still keeps the timetable: a share of the modelled
// time (3 to 7 % by top speed in the usual practice, 5 % taken here) plus a time per distance
// (1.5 min per 100 km for loco-hauled trains, 1.0 for multiple units; the larger taken, since
// the files do not say which a train is).
#pragma once

inline constexpr double kDefaultMarginPercent = 5.0;
// Seconds per metre: 1.5 min per 100 km.
inline constexpr double kMarginPerMetre = 90.0 / 100000.0;

// Seconds of margin for a leg modelled at `modelled` seconds over `distance` metres.
inline double recovery_margin(double modelled, double distance,
                              double percent = kDefaultMarginPercent) {
  return modelled * percent / 100.0 + distance * kMarginPerMetre;
}

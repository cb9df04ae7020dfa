// The rates of the modelled run and the train it runs: how fast the train gains speed and how
// hard it brakes on level track, each constant along the route, and how long it is. The braking
// rate is a service rate, the one running-time calculations use, unless the author asks for one
// from the train's braked-mass percentage by the published conversion model (see
// braking_from_mass) or gives one; so may the acceleration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "timetable/recovery_margin.h"

// m/s²: a locomotive-hauled passenger train's mean rate from a stand to line speed.
inline constexpr double kDefaultAcceleration = 0.3;
// m/s²: the service braking rate of running-time calculations, which take 0.4 to 0.7 m/s²
// for passenger trains; the middle of that range.
inline constexpr double kDefaultDeceleration = 0.5;
// m: the length of one coach over its buffers (a standard 26.4 m passenger coach).
inline constexpr double kDefaultCarLength = 26.4;
// The braked-mass percentages the conversion model is published for; outside them the
// default braking rate applies.
inline constexpr int32_t kLeastBrakedMass = 30;
inline constexpr int32_t kMostBrakedMass = 250;
// The full-service curve of the conversion model takes the percentage at most this high.
inline constexpr int32_t kServiceBrakedMassCap = 135;

// What the author asks for instead of the defaults: --acceleration, --deceleration,
// --braking-from-mass, --car-length and --margin.
struct rate_overrides {
  std::optional<double> acceleration, deceleration;  // m/s², above 0
  bool braking_from_mass = false;
  std::optional<double> car_length;      // m, above 0
  std::optional<double> margin_percent;  // of the modelled time, the recovery margin's share
};

struct running_rates {
  double acceleration = kDefaultAcceleration;  // m/s² on level track
  double deceleration = kDefaultDeceleration;  // m/s² on level track
  // Where the braking rate came from: given, from this braked mass, or the default.
  bool deceleration_given = false;
  std::optional<int32_t> braked_mass;     // set when the conversion model gave the braking rate
  bool braking_from_mass = false;         // asked for, whether or not the train file allowed it
  double braking_from_kmh = 0;            // the speed the braking rate was converted from
  int32_t cars = 0;                       // as the train file gives them
  double car_length = kDefaultCarLength;  // m
  double margin_percent = kDefaultMarginPercent;  // the recovery margin's share, in %
  double train_length() const { return cars > 0 ? cars * car_length : 0; }  // m
};

// The conversion model's basic deceleration (m/s²) of a train braked at `braked_mass_percent`,
// at `kmh`: a step curve, one value up to the speed V_lim = 16.85 λ^0.428 km/h and one for each
// band from there up to 100, 120, 150, 180 km/h and above, each a cubic in λ.
double conversion_deceleration(double braked_mass_percent, double kmh);

// The constant rate (m/s²) that stops a train from `kmh` in the distance the conversion model
// gives: the brake builds up for `build_up_seconds`, the train running on at `kmh`, then it
// brakes along the step curve: v² / 2 (v T + Σ distance of each band).
double stopping_rate(double braked_mass_percent, double kmh, double build_up_seconds);

// The conversion model's equivalent build-up time of the full service brake of a passenger
// train in position P, `length` metres long: 3 + 1.5 (L/100) + 0.1 (L/100)² seconds.
double service_build_up_seconds(double length);

// The braking rate from the braked-mass percentage: the full-service curve (the percentage
// taken at most 135 %) from `top_kmh` to rest, the build-up of a passenger train of `length`
// metres counted, as one constant rate.
double braking_from_mass(int32_t braked_mass_percent, double top_kmh, double length);

// The rates for a train of `braked_mass_percent` (0 where the train file gives none) and `cars`
// cars whose highest limit on the route is `top_kmh` (which the braking from mass is converted
// from).
running_rates rates_for(int32_t braked_mass_percent, const rate_overrides& overrides,
                        int32_t cars = 0, double top_kmh = 0);

// "acceleration 0.30 m/s², braking 0.50 m/s² (the service rate), a train of 211 m (8 cars of
// 26.4 m)".
std::string rates_words(const running_rates& rates);

// A rate as an option gives it ("0.5"): a number above 0 and at most 10 m/s², else nothing.
std::optional<double> parse_rate(const std::string& text);

// A plain decimal number ("26.4") above `least` (or at it, with `least_allowed`) and at most
// `most`, else nothing.
std::optional<double> parse_decimal(const std::string& text, double least, bool least_allowed,
                                    double most);

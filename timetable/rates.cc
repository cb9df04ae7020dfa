/*
 * Turns a braked-mass percentage into one constant braking rate, builds the running rates from the
 * author's overrides, and turns rates into words or option text into numbers. stopping_rate cuts
 * the stop from `kmh` into speed slices at V_lim and the band tops, adds up each slice's braking
 * distance plus the distance run while the brake builds up, and returns the constant rate over
 * that distance. rates_for and rates_words both rank a given braking rate above one from mass, and
 * that above the service rate.
 */
#include "timetable/rates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The conversion model's coefficients for the bands above V_lim, a0 + a1 λ + a2 λ² + a3 λ³:
// up to 100, 120, 150, 180 km/h and above.
constexpr double kBandTop[] = {100, 120, 150, 180};
// Row k serves speeds up to kBandTop[k]; the fifth row serves everything above 180 km/h.
constexpr double kBandCoefficients[5][4] = {{0.0663, 4.72e-3, 6.1e-5, -6.3e-7},
                                            {0.13, 5.14e-3, -4.54e-6, 2.73e-7},
                                            {0.0479, 5.81e-3, -6.76e-6, 5.58e-8},
                                            {0.048, 5.52e-3, -3.85e-6, 3e-8},
                                            {0.0559, 5.06e-3, 1.66e-6, 3.23e-9}};

double v_lim(double lambda) { return 16.85 * std::pow(lambda, 0.428); }

double squared_metres_per_second(double kmh) { return (kmh / 3.6) * (kmh / 3.6); }

}  // namespace

double conversion_deceleration(double lambda, double kmh) {
  // At or below V_lim there is one linear value whatever the band: at λ 120 it is 0.9 + 0.076 =
  // 0.976 m/s².
  if (kmh <= v_lim(lambda)) return 0.0075 * lambda + 0.076;
  size_t band = 0;
  while (band < std::size(kBandTop) && kmh > kBandTop[band]) ++band;
  const double* c = kBandCoefficients[band];
  return c[0] + lambda * (c[1] + lambda * (c[2] + lambda * c[3]));
}

double stopping_rate(double lambda, double kmh, double build_up_seconds) {
  // Zero, negative and NaN speeds give 0, since the division at the end would otherwise have no
  // distance.
  if (!(kmh > 0)) return 0;
  // Edges strictly inside (0, kmh) are added and sorted, so each neighbouring pair is a slice
  // braked at one rate, taken at its midpoint. From 160 km/h at 120 %: 0, 100, 120, 130.7, 150,
  // 160; the first three slices all lie below V_lim and share 0.976.
  std::vector<double> edges = {0, kmh};
  for (double edge : {v_lim(lambda), kBandTop[0], kBandTop[1], kBandTop[2], kBandTop[3]})
    if (edge > 0 && edge < kmh) edges.push_back(edge);
  std::sort(edges.begin(), edges.end());
  // The train runs on at kmh while the brake builds up: v·T metres.
  double metres = kmh / 3.6 * build_up_seconds;
  for (size_t k = 0; k + 1 < edges.size(); ++k)
    metres += (squared_metres_per_second(edges[k + 1]) - squared_metres_per_second(edges[k])) /
              (2 * conversion_deceleration(lambda, (edges[k] + edges[k + 1]) / 2));
  // The single rate that stops from v within the summed distance: v² / 2s.
  return squared_metres_per_second(kmh) / (2 * metres);
}

double service_build_up_seconds(double length) {
  // A 200 m train: l = 2, so 3 + 3 + 0.4 = 6.4 s.
  const double l = length / 100;
  return 3 + 1.5 * l + 0.1 * l * l;
}

double braking_from_mass(int32_t braked_mass_percent, double top_kmh, double length) {
  return stopping_rate(std::min(braked_mass_percent, kServiceBrakedMassCap), top_kmh,
                       service_build_up_seconds(length));
}

running_rates rates_for(int32_t braked_mass_percent, const rate_overrides& overrides, int32_t cars,
                        double top_kmh) {
  running_rates r;
  // A negative car count becomes 0, so the train is taken as a point.
  r.cars = std::max(cars, 0);
  if (overrides.car_length) r.car_length = *overrides.car_length;
  if (overrides.margin_percent) r.margin_percent = *overrides.margin_percent;
  if (overrides.acceleration) r.acceleration = *overrides.acceleration;
  // Kept even when the conversion cannot apply, so rates_words can say why none was made.
  r.braking_from_mass = overrides.braking_from_mass;
  if (overrides.deceleration) {
    r.deceleration = *overrides.deceleration;
    r.deceleration_given = true;
  } else if (overrides.braking_from_mass && braked_mass_percent >= kLeastBrakedMass &&
             braked_mass_percent <= kMostBrakedMass && top_kmh > 0) {
    // Uses the train length after any car-length override above it.
    r.deceleration = braking_from_mass(braked_mass_percent, top_kmh, r.train_length());
    // The uncapped percentage is kept; rates_words reports the cap separately.
    r.braked_mass = braked_mass_percent;
    r.braking_from_kmh = top_kmh;
  }
  return r;
}

namespace {

std::string number_text(const char* format, double value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string rate_text(double rate) { return number_text("%.2f", rate) + " m/s\u00b2"; }

}  // namespace

std::string rates_words(const running_rates& rates) {
  std::string braking;
  if (rates.deceleration_given)
    braking = " (given)";
  else if (rates.braked_mass)
    braking = " (the conversion model at " + std::to_string(*rates.braked_mass) + " % braked mass" +
              (*rates.braked_mass > kServiceBrakedMassCap
                   ? " taken as " + std::to_string(kServiceBrakedMassCap) + " %"
                   : "") +
              ", from " + number_text("%.0f", rates.braking_from_kmh) + " km/h)";
  else if (rates.braking_from_mass)
    braking = " (the service rate: no braked mass from " + std::to_string(kLeastBrakedMass) +
              " to " + std::to_string(kMostBrakedMass) + " %)";
  else
    braking = " (the service rate)";
  std::string train = rates.cars > 0
                          ? ", a train of " + number_text("%.0f", rates.train_length()) + " m (" +
                                std::to_string(rates.cars) + (rates.cars == 1 ? " car" : " cars") +
                                " of " + number_text("%.1f", rates.car_length) + " m)"
                          : ", the train taken as a point (no cars)";
  return "acceleration " + rate_text(rates.acceleration) + ", braking " +
         rate_text(rates.deceleration) + braking + train;
}

std::optional<double> parse_decimal(const std::string& text, double least, bool least_allowed,
                                    double most) {
  // Only digits and dots pass, so signs, exponents, commas and spaces are refused; "." passes here
  // but strtod reads nothing from it.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos)
    return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The end check refuses text strtod stops short of, such as "1.2.3".
  if (end != text.c_str() + text.size() || !std::isfinite(value) || value > most || value < least ||
      (value == least && !least_allowed))
    return std::nullopt;
  return value;
}

std::optional<double> parse_rate(const std::string& text) {
  // Above 0 and at most 10 m/s².
  return parse_decimal(text, 0, false, 10);
}

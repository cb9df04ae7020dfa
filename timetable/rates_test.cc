#include "timetable/rates.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The conversion model's published figures, as the equivalent rate of a stop from 120 km/h
// with the emergency brake's build-up counted (a passenger train in position P of up to 400 m:
// 2.3 + 0.17 × 4² = 5.02 s): 0.754 m/s² at 120 %, 0.882 at 150 %, 1.229 at 250 %.
TEST(Rates, ConversionModelGivesThePublishedFigures) {
  const double emergency_build_up = 2.3 + 0.17 * 4 * 4;
  EXPECT_NEAR(stopping_rate(120, 120, emergency_build_up), 0.754, 0.0005);
  EXPECT_NEAR(stopping_rate(150, 120, emergency_build_up), 0.882, 0.0005);
  EXPECT_NEAR(stopping_rate(250, 120, emergency_build_up), 1.229, 0.0005);
  // Below V_lim one value, 0.0075 λ + 0.076; above it the band's cubic.
  EXPECT_NEAR(conversion_deceleration(120, 100), 0.976, 1e-9);
  EXPECT_NEAR(conversion_deceleration(120, 140),
              0.0479 + 120 * (5.81e-3 + 120 * (-6.76e-6 + 120 * 5.58e-8)),
              1e-12);  // V_lim at 120 % is 130.7 km/h
  // From 160 km/h at 120 %: three bands, to 130.7, 150 and 160 km/h, each at its own rate.
  const double vl = 16.85 * std::pow(120.0, 0.428);
  auto sq = [](double kmh) { return kmh / 3.6 * kmh / 3.6; };
  const double metres = sq(vl) / (2 * 0.976) +
                        (sq(150) - sq(vl)) / (2 * conversion_deceleration(120, 140)) +
                        (sq(160) - sq(150)) / (2 * conversion_deceleration(120, 155));
  EXPECT_NEAR(stopping_rate(120, 160, 0), sq(160) / (2 * metres), 1e-12);
}

TEST(Rates, BrakingFromMassTakesTheFullServiceCurve) {
  // The service brake builds up in 3 + 1.5 L/100 + 0.1 (L/100)² s.
  EXPECT_NEAR(service_build_up_seconds(200), 3 + 3 + 0.4, 1e-12);
  // The percentage is taken at most 135 %: 150 % and 250 % brake as 135 % does.
  EXPECT_EQ(braking_from_mass(150, 120, 200), braking_from_mass(135, 120, 200));
  EXPECT_EQ(braking_from_mass(250, 120, 200), braking_from_mass(135, 120, 200));
  EXPECT_LT(braking_from_mass(120, 120, 200), braking_from_mass(135, 120, 200));
  // A longer train builds up longer and so brakes less hard over the stop.
  EXPECT_LT(braking_from_mass(120, 120, 400), braking_from_mass(120, 120, 200));
  // 120 % from 120 km/h, 200 m long: v² / 2 (v² / 2 × 0.976 + 6.4 v), 0.710 m/s².
  const double v2 = 10000.0 / 9;
  EXPECT_NEAR(braking_from_mass(120, 120, 200), v2 / (v2 / 0.976 + 2 * 6.4 * 120 / 3.6), 1e-9);
  EXPECT_NEAR(braking_from_mass(120, 120, 200), 0.710, 0.0005);
}

TEST(Rates, WhereEachRateComesFrom) {
  // The service rate unless asked: the braked mass alone changes nothing.
  const running_rates built_in = rates_for(120, {}, 8, 160);
  EXPECT_EQ(built_in.acceleration, kDefaultAcceleration);
  EXPECT_EQ(built_in.deceleration, kDefaultDeceleration);
  EXPECT_FALSE(built_in.braked_mass);
  EXPECT_NEAR(built_in.train_length(), 8 * 26.4, 1e-9);
  EXPECT_EQ(rates_words(built_in),
            "acceleration 0.30 m/s\u00b2, braking 0.50 m/s\u00b2 (the service rate), a train of "
            "211 m (8 cars of 26.4 m)");

  rate_overrides from_mass;
  from_mass.braking_from_mass = true;
  const running_rates converted = rates_for(120, from_mass, 8, 160);
  EXPECT_EQ(converted.deceleration, braking_from_mass(120, 160, 8 * 26.4));
  EXPECT_EQ(converted.braked_mass, 120);
  EXPECT_NE(
      rates_words(converted).find("(the conversion model at 120 % braked mass, from 160 km/h)"),
      std::string::npos)
      << rates_words(converted);
  EXPECT_NE(rates_words(rates_for(200, from_mass, 8, 160)).find("200 % braked mass taken as 135 %"),
            std::string::npos);
  for (int32_t outside : {0, 29, kMostBrakedMass + 1}) {
    const running_rates r = rates_for(outside, from_mass, 8, 160);
    EXPECT_EQ(r.deceleration, kDefaultDeceleration) << outside;
    EXPECT_FALSE(r.braked_mass) << outside;
    EXPECT_NE(rates_words(r).find("no braked mass from 30 to 250 %"), std::string::npos) << outside;
  }

  rate_overrides given = from_mass;
  given.acceleration = 0.45;
  given.deceleration = 0.6;
  given.car_length = 20;
  given.margin_percent = 3;
  const running_rates r = rates_for(120, given, 0, 160);
  EXPECT_EQ(r.acceleration, 0.45);
  EXPECT_EQ(r.deceleration, 0.6);
  EXPECT_EQ(r.margin_percent, 3);
  EXPECT_EQ(r.train_length(), 0);  // no cars: a point, whatever their length
  EXPECT_EQ(rates_words(r),
            "acceleration 0.45 m/s\u00b2, braking 0.60 m/s\u00b2 (given), the "
            "train taken as a point (no cars)");
}

TEST(Rates, ParsedFromAnOption) {
  EXPECT_EQ(parse_rate("0.5"), 0.5);
  EXPECT_EQ(parse_rate("1"), 1.0);
  EXPECT_EQ(parse_rate(".25"), 0.25);
  for (const char* wrong : {"", "0", "-1", "0,5", "1e3", "abc", "0.5x", "11", "."})
    EXPECT_EQ(parse_rate(wrong), std::nullopt) << wrong;
  EXPECT_EQ(parse_decimal("0", 0, true, 100), 0.0);
  EXPECT_EQ(parse_decimal("0", 0, false, 100), std::nullopt);
  EXPECT_EQ(parse_decimal("26.4", 0, false, 100), 26.4);
}

}  // namespace

#include "timetable/modelled_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "testing/test_seed.h"

namespace {

// Rates that make the sums easy by hand: 0.5 m/s² up, 1 m/s² down; 72 km/h is 20 m/s.
const running_rates kEasy{0.5, 1.0, true, std::nullopt};

struct run_case {
  const char* what;
  std::vector<limit_step> limits;
  double from, to;
  double modelled;    // seconds, worked by hand
  double line_speed;  // seconds
};

// Each worked by hand: speeding up to v takes v/a seconds over v²/2a metres, braking from v
// v/b seconds over v²/2b metres.
const run_case kCases[] = {
    // 400 m and 40 s up to 20 m/s, 400 m at it (20 s), 200 m and 20 s to rest.
    {"a constant limit", {{0, 1000, 72}}, 0, 1000, 80, 50},
    // The curves meet at v² = 2abd / (a + b) = 200: 14.14 m/s, reached in 28.28 s, lost in 14.14.
    {"a leg too short to reach the limit", {{0, 300, 72}}, 0, 300, std::sqrt(200.0) * 3, 15},
    // Up to 20 (400 m, 40 s); at 20 to 850 (22.5 s); braking to 10 before 1000 (150 m, 10 s);
    // 500 m at 10 (50 s); up to 20 from 1500 (300 m, 20 s); at 20 to 2800 (50 s); to rest (20 s).
    {"a limit step down and up", {{0, 1000, 72}, {1000, 1500, 36}, {1500, 3000, 72}}, 0, 3000,
     212.5, 175},
    // Only the part from 500 to 1500 is run: the same sums from 500 m on.
    {"a leg inside the limits", {{0, 1000, 72}, {1000, 2000, 72}}, 500, 1500, 80, 50},
    // A step up the train never reaches: it tops out at 14.14 m/s within 300 m.
    {"a higher limit beyond reach", {{0, 100, 72}, {100, 300, 144}}, 0, 300, std::sqrt(200.0) * 3,
     5 + 5},
};

TEST(ModelledRun, WorkedByHand) {
  for (const run_case& c : kCases) {
    modelled_run run(c.limits, c.from, c.to, kEasy);
    EXPECT_NEAR(run.seconds(), c.modelled, 1e-9) << c.what;
    EXPECT_NEAR(line_speed_seconds(c.limits, c.from, c.to), c.line_speed, 1e-9) << c.what;
    EXPECT_EQ(run.speed_at(c.from), 0) << c.what;
    EXPECT_EQ(run.speed_at(c.to), 0) << c.what;
  }
}

TEST(ModelledRun, BrakesBeforeALowerLimitAndSpeedsUpOnlyPastIt) {
  modelled_run run(kCases[2].limits, 0, 3000, kEasy);
  EXPECT_NEAR(run.speed_at(850), 20, 1e-9);    // braking starts here
  EXPECT_NEAR(run.speed_at(1000), 10, 1e-9);   // at the lower limit where it starts
  EXPECT_NEAR(run.speed_at(1500), 10, 1e-9);   // still at it where it ends
  EXPECT_NEAR(run.speed_at(1650), std::sqrt(100 + 2 * 0.5 * 150), 1e-9);
  EXPECT_NEAR(run.seconds_at(1000), 72.5, 1e-9);
  EXPECT_NEAR(run.seconds_at(1500), 122.5, 1e-9);
}

TEST(ModelledRun, ALimitOfZeroStopsItForGood) {
  const std::vector<limit_step> limits = {{0, 1000, 72}, {1000, 1050, 0}, {1050, 2000, 72}};
  modelled_run run(limits, 0, 2000, kEasy);
  EXPECT_FALSE(std::isfinite(run.seconds()));
  EXPECT_NEAR(run.seconds_at(1000), 80, 1e-9);  // it brakes to rest where the 0 starts
  EXPECT_FALSE(std::isfinite(line_speed_seconds(limits, 0, 2000)));
  EXPECT_EQ(first_stop_limit(limits, 0, 2000), 1000);
  EXPECT_EQ(first_stop_limit(limits, 1100, 2000), std::nullopt);
  // So does a stretch no limit covers.
  const std::vector<limit_step> gap = {{0, 1000, 72}, {1100, 2000, 72}};
  EXPECT_FALSE(std::isfinite(modelled_run(gap, 0, 2000, kEasy).seconds()));
  EXPECT_EQ(first_stop_limit(gap, 0, 2000), 1000);
}

TEST(ModelledRun, PointsFollowTheRun) {
  modelled_run run(kCases[2].limits, 0, 3000, kEasy);
  const std::vector<run_point> points = run.points(10);
  ASSERT_GT(points.size(), 100u);
  EXPECT_EQ(points.front().metre, 0);
  EXPECT_EQ(points.back().metre, 3000);
  EXPECT_NEAR(points.back().seconds, 212.5, 1e-9);
  for (size_t i = 1; i < points.size(); ++i) {
    EXPECT_GT(points[i].metre, points[i - 1].metre);
    EXPECT_NEAR(points[i].speed, run.speed_at(points[i].metre), 1e-9);
    EXPECT_NEAR(points[i].seconds, run.seconds_at(points[i].metre), 1e-9);
    // Points stand apart by more than the step only where the run holds its speed.
    const double mid = (points[i].metre + points[i - 1].metre) / 2;
    if (points[i].metre - points[i - 1].metre > 10 + 1e-9) {
      EXPECT_NEAR(points[i].speed, points[i - 1].speed, 1e-9) << points[i].metre;
      EXPECT_NEAR(run.speed_at(mid), points[i].speed, 1e-9) << points[i].metre;
    }
  }
}

// A train of `cars` cars of 20 m at the easy rates.
running_rates easy_train(int32_t cars) {
  running_rates r = kEasy;
  r.cars = cars;
  r.car_length = 20;
  return r;
}

// The closed form on a constant gradient: up to v in v/a' s over v²/2a' m, down from v in v/b'
// s over v²/2b' m, a' = a − g i/1000 and b' = b + g i/1000; the rest at v.
TEST(ModelledRun, AConstantGradientByTheClosedForm) {
  for (int per_mille : {10, 5, 0, -5, -10}) {
    const double pull = kGravity * per_mille / 1000;
    const double a = 0.5 - pull, b = 1.0 + pull, v = 20;
    const double by_hand = v / a + (2000 - v * v / (2 * a) - v * v / (2 * b)) / v + v / b;
    const std::vector<value_run> gradient = {{0, 2000, per_mille}};
    modelled_run run({{{0, 2000, 72}}}, 0, 2000, kEasy, gradient);
    EXPECT_NEAR(run.seconds(), by_hand, 1e-9) << per_mille << " per mille";
    EXPECT_NEAR(run.speed_at(v * v / (2 * a) / 2), std::sqrt(v * v / 2), 1e-9) << per_mille;
  }
  // Level: 40 + 70 + 20 s; 5 per mille up: 42.1 + 70.8 + 18.9 s.
  const std::vector<value_run> climb = {{0, 2000, 5}};
  EXPECT_NEAR(modelled_run({{{0, 2000, 72}}}, 0, 2000, kEasy).seconds(), 130, 1e-9);
  EXPECT_NEAR(modelled_run({{{0, 2000, 72}}}, 0, 2000, kEasy, climb).seconds(), 131.7, 0.05);
}

// A 36 km/h restriction 100 m long: the point speeds up from its end, a train of 200 m only
// once its tail has left it, 200 m on. By hand: up to 20 m/s (400 m, 40 s), at it to 850 m
// (22.5 s), down to 10 m/s before 1000 m (150 m, 10 s); at 10 m/s to 1100 m or 1300 m (10 s or
// 30 s), up to 20 m/s (300 m, 20 s), at it to 2800 m (70 s or 60 s), to rest (200 m, 20 s).
TEST(ModelledRun, ARestrictionClearedByAShortAndALongTrain) {
  const std::vector<limit_step> limits = {{0, 1000, 72}, {1000, 1100, 36}, {1100, 3000, 72}};
  const modelled_run point(limits, 0, 3000, easy_train(0));
  const modelled_run long_train(limits, 0, 3000, easy_train(10));
  EXPECT_NEAR(point.seconds(), 192.5, 1e-9);
  EXPECT_NEAR(long_train.seconds(), 202.5, 1e-9);
  // Where the point is back at 20 m/s, the long train has just started to speed up.
  EXPECT_NEAR(point.speed_at(1400), 20, 1e-9);
  EXPECT_NEAR(long_train.speed_at(1300), 10, 1e-9);
  EXPECT_NEAR(long_train.governing_kmh(1299), 36, 1e-9);
  EXPECT_NEAR(long_train.governing_kmh(1300), 72, 1e-9);
  // Both brake for it alike: the head meets it first.
  EXPECT_NEAR(point.seconds_at(1000), long_train.seconds_at(1000), 1e-9);
}

// A stop on a down-grade brakes at b − g i/1000 and so starts braking earlier: the last 200 m
// fall 10 per mille; braking from 20 m/s on level, then at 1 − 0.0981 m/s² to rest at 1000 m.
TEST(ModelledRun, AStopOnADownGrade) {
  const std::vector<value_run> gradients = {{0, 800, 0}, {800, 1000, -10}};
  const modelled_run run({{{0, 1000, 72}}}, 0, 1000, kEasy, gradients);
  const double down = 1.0 - kGravity * 10 / 1000;
  const double at_800 = std::sqrt(2 * down * 200);  // the speed where the down-grade starts
  const double braking_from = 800 - (400 - at_800 * at_800) / 2;  // on level, at 1 m/s²
  const double by_hand = 40 + (braking_from - 400) / 20 + (20 - at_800) + at_800 / down;
  EXPECT_NEAR(run.seconds(), by_hand, 1e-9);
  EXPECT_NEAR(run.speed_at(800), at_800, 1e-9);
  EXPECT_NEAR(run.speed_at(900), std::sqrt(2 * down * 100), 1e-9);
  EXPECT_GT(run.seconds(), 80);  // level: 80 s
}

// A climb the train cannot get up holds it for good, as a limit of 0 does.
TEST(ModelledRun, AClimbTooSteepStallsIt) {
  // 0.589 m/s² against 0.5: from 10 m/s at 100 m it is down to rest 564 m on.
  const std::vector<value_run> wall = {{0, 100, 0}, {100, 5000, 60}};
  const modelled_run run({{{0, 5000, 72}}}, 0, 5000, kEasy, wall);
  EXPECT_FALSE(std::isfinite(run.seconds()));
  EXPECT_NEAR(run.speed_at(100), 10, 1e-9);
  EXPECT_NEAR(run.seconds_at(600), 20 + 2 * 500 / (10 + std::sqrt(100 - 2 * 0.0886 * 500)), 1e-9);
  EXPECT_FALSE(std::isfinite(run.seconds_at(700)));
}

// The governing limit under the whole train [metre − length, metre], at a change the lower.
double limit_under(const std::vector<limit_step>& limits, double metre, double length) {
  double least = 1e9;
  for (const limit_step& s : limits)
    if (s.from <= metre && s.to >= metre - length) least = std::min(least, s.kmh / 3.6);
  return least;
}

// Routes made at random: steps of random limits, gradients a train can climb, a random leg,
// random rates and train lengths. At every metre the modelled speed keeps to the limit under
// the whole train, the times agree with the speeds, the line-speed bound is never above the
// modelled run, and a longer train is never faster.
TEST(ModelledRun, GeneratedRoutesKeepToTheLimitsAndTheBound) {
  const std::uint32_t seed = test_seed(20261211);
  SCOPED_TRACE(seed_note(seed));
  std::mt19937 random(seed);
  for (int route = 0; route < 200; ++route) {
    std::vector<limit_step> limits;
    double at = 0;
    const int steps = std::uniform_int_distribution<int>(1, 12)(random);
    for (int k = 0; k < steps; ++k) {
      const double length = 50.0 * std::uniform_int_distribution<int>(1, 80)(random);
      const double kmh = 5.0 * std::uniform_int_distribution<int>(1, 40)(random);
      limits.push_back({at, at + length, kmh});
      at += length;
    }
    const double from = 50.0 * std::uniform_int_distribution<int>(0, static_cast<int>(at / 100))(random);
    const double to = std::uniform_real_distribution<double>(from + 1, at)(random);
    running_rates rates{std::uniform_real_distribution<double>(0.1, 1.2)(random),
                        std::uniform_real_distribution<double>(0.2, 1.5)(random), true,
                        std::nullopt};
    rates.cars = std::uniform_int_distribution<int32_t>(0, 12)(random);
    // Gradients the train can climb and brake on: at most 80 % of either rate.
    const double steepest = 800 * std::min(rates.acceleration, rates.deceleration) / kGravity;
    std::vector<value_run> gradients;
    for (double g = 0; g < at;) {
      const double length = 50.0 * std::uniform_int_distribution<int>(1, 60)(random);
      gradients.push_back(
          {g, g + length,
           static_cast<int>(std::uniform_real_distribution<double>(-steepest, steepest)(random))});
      g += length;
    }
    modelled_run run(limits, from, to, rates, gradients);
    const double modelled = run.seconds();
    ASSERT_TRUE(std::isfinite(modelled)) << "route " << route;
    EXPECT_LE(line_speed_seconds(limits, from, to), modelled + 1e-9) << "route " << route;
    running_rates longer = rates;
    longer.cars += std::uniform_int_distribution<int32_t>(1, 8)(random);
    EXPECT_GE(modelled_run(limits, from, to, longer, gradients).seconds(), modelled - 1e-9)
        << "route " << route;

    double integral = 0;  // the seconds the speeds give, by the midpoints of about 0.25 m
    double before = 0;
    for (double m = from; m <= to; m += 1) {
      const double allowed = limit_under(limits, m, rates.train_length());
      ASSERT_LE(run.speed_at(m), allowed + 1e-9) << "route " << route << " at " << m << " m";
      if (m + 1e-6 < to) {
        ASSERT_NEAR(run.governing_kmh(m) / 3.6, limit_under(limits, m + 1e-6, rates.train_length()),
                    1e-9)
            << "route " << route << " at " << m << " m";
      }
      const double seconds = run.seconds_at(m);
      ASSERT_GE(seconds, before - 1e-9) << "route " << route << " at " << m << " m";
      before = seconds;
    }
    const int parts = static_cast<int>(std::ceil((to - from) / 0.25));
    const double h = (to - from) / parts;
    for (int k = 0; k < parts; ++k) integral += h / run.speed_at(from + (k + 0.5) * h);
    // Midpoints undercount the first and last part, where the speed is near 0.
    EXPECT_NEAR(integral, modelled, 2 + modelled * 0.005) << "route " << route;
  }
}

// A constant climb over a leg under one limit is never faster than the leg level, for a train
// that gains speed no faster than it brakes (as trains do): it takes longer to speed up than it
// saves in braking. (Before a lower limit a climb does shorten the braking, and may gain time.)
TEST(ModelledRun, GeneratedClimbsAreNeverFasterThanLevel) {
  const std::uint32_t seed = test_seed(20261213);
  SCOPED_TRACE(seed_note(seed));
  std::mt19937 random(seed);
  for (int leg = 0; leg < 200; ++leg) {
    const double length = 50.0 * std::uniform_int_distribution<int>(2, 400)(random);
    const double kmh = 5.0 * std::uniform_int_distribution<int>(2, 40)(random);
    running_rates rates{std::uniform_real_distribution<double>(0.1, 1.0)(random), 0, true,
                        std::nullopt};
    rates.deceleration = std::uniform_real_distribution<double>(rates.acceleration, 1.5)(random);
    rates.cars = std::uniform_int_distribution<int32_t>(0, 12)(random);
    const int climb = std::uniform_int_distribution<int>(
        1, static_cast<int>(800 * rates.acceleration / kGravity) + 1)(random);
    const std::vector<limit_step> limits = {{0, length, kmh}};
    const std::vector<value_run> up = {{0, length, climb}};
    const double level = modelled_run(limits, 0, length, rates).seconds();
    EXPECT_GE(modelled_run(limits, 0, length, rates, up).seconds(), level - 1e-9)
        << "leg " << leg << ": " << climb << " per mille";
  }
}

}  // namespace

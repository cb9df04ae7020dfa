// The modelled run from one stop to the next: the fastest a train can go when it gains speed
// and brakes at constant rates, corrected on each gradient, starts and ends at rest, and is
// never above the limit that governs it at any metre: the lowest limit under the whole train.
// It is at or under a lower limit where that limit starts, braking before it as a driver must,
// and speeds up only once its tail has left the lower limit.
//
// On a gradient of i per mille the train gains speed at a − g i / 1000 and brakes at
// b + g i / 1000 (g = 9.81 m/s²): a climb slows it, a down-grade speeds it on. Where that
// leaves it no rate to gain speed, it loses speed instead, and a climb it cannot get up holds
// it for good, as a limit of 0 does.
//
// Worked out exactly, stretch by stretch of constant limit and gradient: the highest speed the
// train may have where each stretch meets the next is the least of the two limits, of what it
// can reach speeding up from the start and of what it can still brake from before the end;
// within a stretch the square of its speed rises, holds at the limit, then falls, each part a
// straight line along the track, and the time over each part a closed form.
#pragma once

#include <span>
#include <vector>

#include "inspect/route_features.h"
#include "timetable/rates.h"
#include "timetable/speed_limits.h"

// m/s²: the acceleration due to gravity, for the part of it a gradient takes.
inline constexpr double kGravity = 9.81;

// One point of the run, for drawing: where, how fast and when.
struct run_point {
  double metre = 0;
  double speed = 0;    // m/s
  double seconds = 0;  // since the run left
};

class modelled_run {
 public:
  // The run from rest at `from` to rest at `to` under `limits` (each governing as far as the
  // train's length past its end) on `gradients` (per mille; none: level). A limit of 0 on the
  // way (or a stretch no limit covers) stops the train before it, and the run never gets past
  // it.
  modelled_run(std::span<const limit_step> limits, double from, double to,
               const running_rates& rates, std::span<const value_run> gradients = {});

  double from() const { return from_; }
  double to() const { return to_; }
  // The seconds from `from` to `metre`, within [from, to]; infinite past a limit of 0.
  double seconds_at(double metre) const;
  double seconds() const { return seconds_at(to_); }
  double speed_at(double metre) const;  // m/s
  // The limit (km/h) that governs the head at `metre`: the lowest under the whole train.
  double governing_kmh(double metre) const;
  // Points along the run: every stretch's ends and where the train stops speeding up or starts
  // braking, and points at most `step` metres apart where it does either.
  std::vector<run_point> points(double step) const;

 private:
  // A stretch of constant limit and gradient and the run across it. The square of the speed
  // is `entry`² + 2 `gain` x up to `rise`, the limit's square to `fall`, then
  // `exit`² + 2 `loss` (length − x), x from the stretch's start.
  struct stretch {
    double from = 0, to = 0;
    double limit = 0;            // m/s
    double gain = 0, loss = 0;   // m/s², the rates on its gradient
    double entry = 0, exit = 0;  // m/s, where it enters and leaves
    double rise = 0, fall = 0;   // metres from `from`
    double start = 0;            // seconds since the run left, at `from`
    double length() const { return to - from; }
  };

  const stretch* stretch_at(double metre) const;
  double speed_in(const stretch& s, double metre) const;
  double seconds_in(const stretch& s, double metre) const;  // since the stretch's start

  double from_ = 0, to_ = 0;
  std::vector<stretch> stretches_;
};

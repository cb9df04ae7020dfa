#include "timetable/modelled_run.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();

double metres_per_second(double kmh) { return kmh / 3.6; }

// The seconds over [x0, x1] where the square of the speed goes in a straight line from `sq0`
// to `sq1`: 2 (x1 − x0) / (v0 + v1), whatever the rate. Infinite where the speed falls to 0
// on the way (a square below 0: the train stalled before the end).
double seconds_between(double x0, double x1, double sq0, double sq1) {
  if (x1 <= x0) return 0;
  constexpr double kRounding = 1e-9;
  if (sq0 < -kRounding || sq1 < -kRounding) return kInfinite;
  const double speeds = std::sqrt(std::max(sq0, 0.0)) + std::sqrt(std::max(sq1, 0.0));
  return speeds > 0 ? 2 * (x1 - x0) / speeds : kInfinite;
}

// The gradient (per mille) at `metre`: 0 where no run covers it.
double gradient_at(std::span<const value_run> gradients, double metre) {
  auto after = std::upper_bound(gradients.begin(), gradients.end(), metre,
                                [](double m, const value_run& g) { return m < g.from; });
  if (after == gradients.begin()) return 0;
  const value_run& g = *std::prev(after);
  return metre < g.to ? g.value : 0;
}

}  // namespace

modelled_run::modelled_run(std::span<const limit_step> limits, double from, double to,
                           const running_rates& rates, std::span<const value_run> gradients)
    : from_(from), to_(std::max(from, to)) {
  // The stretches of the way under the governing limits, a gap as a stretch of limit 0...
  const std::vector<limit_step> governing = governing_limits(limits, rates.train_length());
  std::vector<stretch> by_limit;
  double covered = from_;
  for (const limit_step& s : governing) {
    if (s.to <= covered) continue;
    if (s.from >= to_) break;
    if (s.from > covered) by_limit.push_back({covered, s.from, 0});
    const double end = std::min(s.to, to_);
    by_limit.push_back({std::max(s.from, covered), end, metres_per_second(s.kmh)});
    covered = end;
  }
  if (covered < to_) by_limit.push_back({covered, to_, 0});
  // ...cut where the gradient changes, each with the rates on its gradient.
  const double a = rates.acceleration, b = rates.deceleration;
  for (const stretch& s : by_limit) {
    std::vector<double> cuts = {s.from};
    // The gradients in route order: those that end past the stretch's start, until one starts
    // at its end.
    auto g = std::upper_bound(gradients.begin(), gradients.end(), s.from,
                              [](double m, const value_run& r) { return m < r.to; });
    for (; g != gradients.end() && g->from < s.to; ++g)
      for (double edge : {g->from, g->to})
        if (edge > s.from && edge < s.to) cuts.push_back(edge);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    cuts.push_back(s.to);
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
      const double pull = kGravity * gradient_at(gradients, cuts[k]) / 1000;
      stretch piece{cuts[k], cuts[k + 1], s.limit};
      piece.gain = a - pull;
      piece.loss = b + pull;
      stretches_.push_back(piece);
    }
  }

  // The highest speed allowed where stretches meet: from rest, to rest, and under both limits.
  const size_t n = stretches_.size();
  std::vector<double> cap(n + 1, 0), ahead(n + 1, 0), behind(n + 1, 0);
  for (size_t j = 1; j < n; ++j) cap[j] = std::min(stretches_[j - 1].limit, stretches_[j].limit);
  // What speeding up from the start can reach, and what braking can still lose before the end.
  for (size_t j = 0; j < n; ++j) {
    const stretch& s = stretches_[j];
    ahead[j + 1] = std::min(
        cap[j + 1], std::sqrt(std::max(0.0, ahead[j] * ahead[j] + 2 * s.gain * s.length())));
  }
  for (size_t j = n; j-- > 0;) {
    const stretch& s = stretches_[j];
    behind[j] = std::min(
        cap[j], std::sqrt(std::max(0.0, behind[j + 1] * behind[j + 1] + 2 * s.loss * s.length())));
  }

  double clock = 0;
  for (size_t j = 0; j < n; ++j) {
    stretch& s = stretches_[j];
    s.entry = std::min(ahead[j], behind[j]);
    s.exit = std::min(ahead[j + 1], behind[j + 1]);
    // Where the rising and the falling line meet (their rates add up to a + b, above 0 on any
    // gradient), and whether the limit cuts them first.
    const double u2 = s.entry * s.entry, w2 = s.exit * s.exit, v2 = s.limit * s.limit;
    const double d = s.length();
    const double meet = std::clamp((w2 - u2 + 2 * s.loss * d) / (2 * (a + b)), 0.0, d);
    const double peak = std::min(u2 + 2 * s.gain * meet, w2 + 2 * s.loss * (d - meet));
    if (peak <= v2) {
      s.rise = s.fall = meet;
    } else {  // a peak above the limit: both rates are above 0 here
      s.rise = std::clamp((v2 - u2) / (2 * s.gain), 0.0, meet);
      s.fall = std::clamp(d - (v2 - w2) / (2 * s.loss), meet, d);
    }
    s.start = clock;
    clock += seconds_in(s, s.to);
  }
}

const modelled_run::stretch* modelled_run::stretch_at(double metre) const {
  if (stretches_.empty()) return nullptr;
  auto after = std::upper_bound(stretches_.begin(), stretches_.end(), metre,
                                [](double m, const stretch& s) { return m < s.from; });
  return after == stretches_.begin() ? &stretches_.front() : &*std::prev(after);
}

double modelled_run::speed_in(const stretch& s, double metre) const {
  const double x = std::clamp(metre - s.from, 0.0, s.length());
  const double rising = s.entry * s.entry + 2 * s.gain * x;
  const double falling = s.exit * s.exit + 2 * s.loss * (s.length() - x);
  return std::sqrt(std::max(0.0, std::min({s.limit * s.limit, rising, falling})));
}

double modelled_run::seconds_in(const stretch& s, double metre) const {
  const double d = s.length(), x = std::clamp(metre - s.from, 0.0, d);
  auto rising = [&](double at) { return s.entry * s.entry + 2 * s.gain * at; };
  auto falling = [&](double at) { return s.exit * s.exit + 2 * s.loss * (d - at); };
  const double up_to = std::min(x, s.rise);
  double seconds = seconds_between(0, up_to, rising(0), rising(up_to));
  if (x > s.rise) {
    const double cruise = std::min(x, s.fall) - s.rise;
    if (cruise > 0) seconds += s.limit > 0 ? cruise / s.limit : kInfinite;
  }
  if (x > s.fall) seconds += seconds_between(s.fall, x, falling(s.fall), falling(x));
  return seconds;
}

double modelled_run::seconds_at(double metre) const {
  const stretch* s = stretch_at(metre);
  if (!s) return 0;
  return s->start + seconds_in(*s, std::clamp(metre, from_, to_));
}

double modelled_run::speed_at(double metre) const {
  const stretch* s = stretch_at(metre);
  return s ? speed_in(*s, std::clamp(metre, from_, to_)) : 0;
}

double modelled_run::governing_kmh(double metre) const {
  const stretch* s = stretch_at(metre);
  return s ? s->limit * 3.6 : 0;
}

std::vector<run_point> modelled_run::points(double step) const {
  std::vector<run_point> out;
  if (!(step > 0)) step = kInfinite;
  auto add = [&](const stretch& s, double metre) {
    const double seconds = s.start + seconds_in(s, metre);
    if (!std::isfinite(seconds)) return false;
    if (out.empty() || metre > out.back().metre)
      out.push_back({metre, speed_in(s, metre), seconds});
    return true;
  };
  for (const stretch& s : stretches_) {
    const double d = s.length();
    std::vector<double> at = {s.from};
    for (double x = step; x < s.rise; x += step) at.push_back(s.from + x);
    at.push_back(s.from + s.rise);
    at.push_back(s.from + s.fall);
    for (double x = s.fall + step; x < d; x += step) at.push_back(s.from + x);
    at.push_back(s.to);
    for (double metre : at)
      if (!add(s, metre)) return out;
  }
  return out;
}

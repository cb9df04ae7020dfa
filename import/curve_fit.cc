#include "import/curve_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kCurvature[] = {0.0001, 0.0002, 0.0004, 0.001, 0.002, 0.003};
constexpr double kStep = 10;               // metres between samples of the curvature
constexpr double kWindow = 100;            // metres the heading's change is spread over
constexpr double kStraight = 1.0 / 50000;  // below this curvature the track counts as straight
constexpr double kLeastTurn = 0.002;       // radians: a smaller bend is no curve

double wrap(double a) {
  while (a > std::numbers::pi) a -= 2 * std::numbers::pi;
  while (a < -std::numbers::pi) a += 2 * std::numbers::pi;
  return a;
}

// The heading of the piece from a to b, radians anticlockwise from east.
double heading(lat_lon a, lat_lon b) {
  const local_frame frame(a);
  double x, y;
  frame.to_metres(b, x, y);
  return std::atan2(y, x);
}

}  // namespace

double class_radius(int kind) { return 1.0 / kCurvature[kind - 1]; }

int curve_class(double radius) {
  const double k = 1.0 / radius;
  int best = 1;
  for (int c = 2; c <= 6; ++c)
    if (std::abs(std::log(k / kCurvature[c - 1])) < std::abs(std::log(k / kCurvature[best - 1])))
      best = c;
  return best;
}

std::vector<journey_curve> fit_curves(const route_path& path, int32_t length) {
  // The turn at each point between two pieces of some length (a zero-length piece has none).
  struct turn {
    double at, angle;
  };
  std::vector<turn> turns;
  double last_heading = 0;
  bool have_heading = false;
  for (size_t i = 0; i + 1 < path.points.size(); ++i) {
    if (path.points[i + 1].at - path.points[i].at < 0.5) continue;
    const double h = heading(path.points[i].where, path.points[i + 1].where);
    if (have_heading) turns.push_back({path.points[i].at, wrap(h - last_heading)});
    last_heading = h;
    have_heading = true;
  }
  const double total = path.length();
  const size_t samples = static_cast<size_t>(total / kStep) + 1;
  // Curvature at each sample: the turns within half a window either side, over the window.
  std::vector<double> curvature(samples, 0);
  size_t lo = 0, hi = 0;
  double sum = 0;
  for (size_t k = 0; k < samples; ++k) {
    const double s = static_cast<double>(k) * kStep;
    while (hi < turns.size() && turns[hi].at <= s + kWindow / 2) sum += turns[hi++].angle;
    while (lo < hi && turns[lo].at < s - kWindow / 2) sum -= turns[lo++].angle;
    curvature[k] = sum / kWindow;
  }
  std::vector<journey_curve> out;
  int32_t free_from = 0;
  // The turn the rows have not yet made: each row's length is rounded to the grid, and what
  // one leaves is given to the next, so the plan's heading never drifts from the line's.
  double owed = 0;
  for (size_t k = 0; k < samples;) {
    if (std::abs(curvature[k]) < kStraight) {
      ++k;
      continue;
    }
    const bool bends_left = curvature[k] > 0;  // anticlockwise
    const size_t first = k;
    double angle = 0;
    for (; k < samples && std::abs(curvature[k]) >= kStraight && (curvature[k] > 0) == bends_left;
         ++k)
      angle += curvature[k] * kStep;
    const double start = static_cast<double>(first) * kStep;
    const double end = static_cast<double>(k) * kStep;
    // The window spreads a bend by half its width at either end.
    const double radius = std::max(end - start - kWindow, kStep) / std::abs(angle);
    const double target = angle + owed;
    owed = target;
    const double turned = std::abs(target);
    if (std::abs(angle) < kLeastTurn || turned < kLeastTurn) continue;
    int kind = curve_class(radius);
    // A short sharp bend turns less than a cell of its class does: a gentler class keeps its
    // turn on the grid rather than losing it.
    while (kind > 1 && on_grid(turned / kCurvature[kind - 1]) <= 0) --kind;
    int32_t row_length = on_grid(turned / kCurvature[kind - 1]);
    if (row_length <= 0) continue;
    int32_t row_start = on_grid((start + end) / 2 - row_length / 2.0);
    row_start = std::max(row_start, free_from);
    row_length = std::min(row_length, length - row_start);
    if (row_length <= 0) continue;
    const bool left = target > 0;
    out.push_back({row_start, row_length, !left, kind, radius});
    owed -= (left ? 1 : -1) * row_length * kCurvature[kind - 1];
    free_from = row_start + row_length;
  }
  return out;
}

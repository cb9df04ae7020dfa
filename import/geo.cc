/*
 * Great-circle distance by the haversine formula on a sphere of mean earth radius, and a flat
 * frame that scales degrees to metres at its origin's latitude.
 */
#include "import/geo.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr double kEarthRadius = 6371008.8;  // metres, the mean radius
constexpr double kRadian = std::numbers::pi / 180.0;

}  // namespace

double distance_m(lat_lon a, lat_lon b) {
  const double dlat = (b.lat - a.lat) * kRadian, dlon = (b.lon - a.lon) * kRadian;
  const double h = std::sin(dlat / 2) * std::sin(dlat / 2) +
                   std::cos(a.lat * kRadian) * std::cos(b.lat * kRadian) * std::sin(dlon / 2) *
                       std::sin(dlon / 2);
  // The min keeps rounding above 1 from making asin return NaN.
  return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

local_frame::local_frame(lat_lon o)
    : origin(o),
      metres_per_degree_lat(kEarthRadius * kRadian),
      metres_per_degree_lon(kEarthRadius * kRadian * std::cos(o.lat * kRadian)) {}

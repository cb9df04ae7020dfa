// Distances on the earth for the importer: great-circle lengths between coordinates, and a
// local flat frame in metres for fitting and projecting near one place.
#pragma once

#include <cmath>

struct lat_lon {
  double lat = 0, lon = 0;
};

// Metres between two coordinates along the great circle (mean earth radius).
double distance_m(lat_lon a, lat_lon b);

// Metres east (x) and north (y) of an origin, on the plane tangent there: true to well under
// a metre over the few kilometres it is used for.
struct local_frame {
  lat_lon origin;
  double metres_per_degree_lat = 0, metres_per_degree_lon = 0;

  explicit local_frame(lat_lon o);
  void to_metres(lat_lon p, double& x, double& y) const {
    x = (p.lon - origin.lon) * metres_per_degree_lon;
    y = (p.lat - origin.lat) * metres_per_degree_lat;
  }
};

// Curves from the path's geometry: the heading's change spread over a short window gives the
// curvature along the path; each stretch bending one way beyond a gentle limit is one curve,
// its radius the stretch's length over its turn. The format knows six classes of radius: the
// nearest is taken, and the row's length is the turn at that class's radius, centred on the
// stretch, so the route's plan keeps the line's headings.
#pragma once

#include <vector>

#include "import/journey.h"

// The class digit (1 to 6) nearest to a radius in metres, by ratio.
int curve_class(double radius);
// The class's radius in metres.
double class_radius(int kind);

// The curves of `path`, in order, none overlapping, all within [0, length].
std::vector<journey_curve> fit_curves(const route_path& path, int32_t length);

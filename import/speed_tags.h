// Line speeds from maxspeed tags: "120", "75 mph", with maxspeed:forward and maxspeed:backward
// taken by the direction the journey runs along each way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "import/journey.h"

// km/h from a maxspeed value, down to a multiple of 5 (the cells keep speeds in fives); none
// for a value that is no speed ("signals", "none", "").
std::optional<int> parse_maxspeed(const std::string& value);

// The limits along the path, from 0 on, a change only where the speed changes, each change on
// the grid. A way without a speed takes the one before it on the path (at the start, the one
// after), told in `notes` with the way's id; with no speed on any way, `fallback`, told.
std::vector<journey_speed> path_speeds(const osm_data& data, const route_path& path, int fallback,
                                       std::vector<std::string>& notes);

// Heights along the path, from `ele` tags on its nodes or from elevation tiles in the SRTM
// .hgt form (N48E015.hgt: big-endian 16-bit metres, rows from north to south, 1201 or 3601 a
// side), and the gradients they give, smoothed over a train's length.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "import/journey.h"

class hgt_tiles {
 public:
  explicit hgt_tiles(std::string folder) : folder_(std::move(folder)) {}
  // Metres above the sea at `p`, none where no tile covers it or the tile has a void there.
  std::optional<double> height(lat_lon p);
  // Tile names asked for and not found.
  const std::vector<std::string>& missing() const { return missing_; }

 private:
  struct tile {
    int side = 0;
    std::vector<int16_t> heights;
  };
  const tile* load(int lat, int lon);
  std::string folder_;
  std::map<std::pair<int, int>, std::optional<tile>> tiles_;
  std::vector<std::string> missing_;
};

// "N48E015.hgt" for the tile whose south-west corner is (48, 15).
std::string hgt_name(int lat, int lon);

// Heights at metres along the path, ascending; the gradient rows from them, in per mille,
// averaged over `smoothing` metres, a row where the whole per mille changes; from 0 on.
std::vector<journey_gradient> gradients_from_heights(
    const std::vector<std::pair<double, double>>& heights, int32_t length, int smoothing);

// The cells the import's point objects take, so that it places each on a free cell and no row
// takes what an earlier one placed: a speed board or a signal takes the cell after its
// position's and a signal marks the 2nd, 4th, 6th and 8th cells before its own; a station
// takes its stop cell (the last inside it) and marks the four before it.
#pragma once

#include <cstdint>
#include <set>

class cell_plan {
 public:
  // The cell of a point object (board, signal) at `position`, a multiple of 50.
  static int32_t object_cell(int32_t position) { return position / 50 + 1; }

  // Cells 0 and 1 hold the route's stamp: no object may stand there.
  bool object_free(int32_t cell) const { return cell >= 2 && !objects_.count(cell); }
  bool markers_free(int32_t first, int32_t step, int count) const;

  // Takes a station's stop cell and its markers; false when taken already.
  bool take_station(int32_t end_position);
  bool take_board(int32_t position);
  // A signal with its markers, when its cell and markers are free and the markers stay on the
  // grid (at 350 m or more).
  bool take_signal(int32_t position);

 private:
  std::set<int32_t> objects_, markers_;
};

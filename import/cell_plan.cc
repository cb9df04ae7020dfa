/*
 * Claims cells in two sets, objects and markers; each take checks every cell it needs before
 * inserting, so a refused take leaves both sets unchanged.
 */
#include "import/cell_plan.h"

bool cell_plan::markers_free(int32_t first, int32_t step, int count) const {
  for (int k = 0; k < count; ++k)
    if (markers_.count(first - step * k)) return false;
  return true;
}

bool cell_plan::take_station(int32_t end_position) {
  // The last cell inside the station: an end at 1000 m gives 1000 / 50 - 1 = 19.
  const int32_t stop = end_position / 50 - 1;
  if (!object_free(stop) || !markers_free(stop - 1, 1, 4)) return false;
  objects_.insert(stop);
  // Markers that would fall on cells 0 or 1 are checked but not recorded.
  for (int k = 1; k <= 4; ++k)
    if (stop - k > 1) markers_.insert(stop - k);
  return true;
}

bool cell_plan::take_board(int32_t position) {
  const int32_t cell = object_cell(position);
  if (!object_free(cell)) return false;
  objects_.insert(cell);
  return true;
}

bool cell_plan::take_signal(int32_t position) {
  const int32_t cell = object_cell(position);
  if (cell - 8 < 0 || !object_free(cell) || !markers_free(cell - 2, 2, 4)) return false;
  objects_.insert(cell);
  for (int k = 1; k <= 4; ++k) markers_.insert(cell - 2 * k);
  return true;
}

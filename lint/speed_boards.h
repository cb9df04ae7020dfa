// Speed boards against the train's speed limits: the boards stand in the line file, the limits
// are the train file's, so both files' rows are kept as the walks pass them and compared once
// both are read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diagnostics/diagnostic.h"

// A board with the lowest speed it shows, or a limit with its speed, and the field to warn at.
struct speed_mark {
  int32_t position = 0;
  int32_t speed = 0;
  source_location where;
};

struct speed_marks {
  std::vector<speed_mark> boards;  // the line file's, in file order
  std::vector<speed_mark> limits;  // the train file's, in file order
  // A file holds rows written with semicolons: the rows after them shift, and the boards and
  // limits read are not the ones meant, so none is compared.
  bool shifted = false;
};

// How far before a raised limit its board may stand, and after a board a limit it shows may
// start: a board put up one cell ahead of the raise is where an author puts it.
inline constexpr int32_t kBoardLead = 50;  // metres

// The warnings of both files: at a board showing more than the limit where it stands, with a
// note at the limit's row; at a raised limit with no board before it. A board is read for the
// lowest speed it shows: the train's category is written nowhere, and a board contradicts the
// limit for every category only when even that speed is above it. Sorting both lists once
// keeps it to n log n on long files.
std::vector<diagnostic> speed_board_warnings(speed_marks marks);

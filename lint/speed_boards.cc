/*
 * Compares the speed boards of the line file with the train's speed limits and makes one warning
 * for each disagreement. speed_board_warnings sorts both lists by position and then makes two
 * passes over them. The first pass walks the boards and finds the highest limit in force from each
 * board to kBoardLead metres after it. The second pass walks the limits and looks for a board
 * within kBoardLead metres before each raise. Both passes depend on the lists being sorted.
 */
#include "lint/speed_boards.h"

#include <algorithm>

#include "source/row_table.h"

namespace {

// Tags the warning with the row kind's keyword and the mark's position, which callers read back as
// row_kind and metre.
diagnostic warning_on(const speed_mark& m, row_kind kind, const std::string& detail) {
  diagnostic d = warning_at(m.where, warning_kind::speed_board, detail);
  d.row_kind = row_spec_of(kind).keyword;
  d.metre = m.position;
  return d;
}

std::string km_h(int32_t speed) { return std::to_string(speed) + " km/h"; }
std::string metres(int32_t position) { return std::to_string(position) + " m"; }

// A stable sort keeps file order among marks at the same position, so of two limits at one place
// the later in the file is the one found in force.
void by_position(std::vector<speed_mark>& marks) {
  std::stable_sort(marks.begin(), marks.end(), [](const speed_mark& a, const speed_mark& b) {
    return a.position < b.position;
  });
}

// Boards above the highest limit in force from their place to kBoardLead after it.
void boards_above_limits(const speed_marks& m, std::vector<diagnostic>& out) {
  // Boards are sorted, so `next` only moves forward and the pass stays linear after sorting.
  size_t next = 0;  // the first limit past the board's place
  for (const speed_mark& board : m.boards) {
    while (next < m.limits.size() && m.limits[next].position <= board.position) ++next;
    // The last limit at or before the board; null when the board stands before every limit.
    const speed_mark* in_force = next > 0 ? &m.limits[next - 1] : nullptr;
    // Board at 1950 showing 120, limits 60 from 0 and 120 from 2000: 2000 <= 1950 + 50, so 120 is
    // taken and nothing is told. A board at 1900 sees only the 60 and is told.
    for (size_t i = next;
         i < m.limits.size() && m.limits[i].position <= board.position + kBoardLead; ++i)
      if (!in_force || m.limits[i].speed > in_force->speed) in_force = &m.limits[i];
    // Skipped when no limit reaches the board, or when the board's speed equals or is under the
    // limit.
    if (!in_force || board.speed <= in_force->speed) continue;
    diagnostic d = warning_on(board, row_kind::speed_board,
                              "the speed board at " + metres(board.position) + " shows " +
                                  km_h(board.speed) + " at the least, above the train's limit "
                                  "of " + km_h(in_force->speed) + " where it stands");
    d.related.push_back({in_force->where, "the limit of " + km_h(in_force->speed) +
                                              " is set here, from " +
                                              metres(in_force->position) + " on"});
    out.push_back(std::move(d));
  }
}

// Limits raised above the one before with no board from kBoardLead before them up to them.
void raises_without_boards(const speed_marks& m, std::vector<diagnostic>& out) {
  // Starts at 1 because the first limit has none before it to rise from.
  for (size_t i = 1; i < m.limits.size(); ++i) {
    const speed_mark& raise = m.limits[i];
    if (raise.speed <= m.limits[i - 1].speed) continue;
    const int32_t from = raise.position - kBoardLead;
    // Finds the first board at or after `from`. For a raise at 2000, from is 1950: a board at 1950
    // answers it, but a board at 2050 is found and lies past the raise, so the raise is told.
    auto board = std::lower_bound(m.boards.begin(), m.boards.end(), from,
                                  [](const speed_mark& b, int32_t p) { return b.position < p; });
    if (board != m.boards.end() && board->position <= raise.position) continue;
    out.push_back(warning_on(raise, row_kind::speed,
                             "the limit rises from " + km_h(m.limits[i - 1].speed) + " to " +
                                 km_h(raise.speed) + " at " + metres(raise.position) +
                                 ", but no speed board stands from " + metres(from) + " to " +
                                 metres(raise.position) + " to show it"));
  }
}

}  // namespace

// Taken by value, so the sorting leaves the caller's lists in file order.
std::vector<diagnostic> speed_board_warnings(speed_marks marks) {
  std::vector<diagnostic> out;
  // A line with no board at all shows no speed to compare; a train with no limit, likewise.
  if (marks.shifted || marks.boards.empty() || marks.limits.empty()) return out;
  by_position(marks.boards);
  by_position(marks.limits);
  // Board warnings come before raise warnings, which is the order the tests expect.
  boards_above_limits(marks, out);
  raises_without_boards(marks, out);
  return out;
}

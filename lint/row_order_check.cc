/*
 * Warns when a gradient, speed or adhesion row does not lie past the last row of its kind, since
 * those cells are filled in sequence. Each kind keeps its own sequence inside the check object, so
 * rows must reach check in file order. A row with no position, or one that within_grid rejects,
 * changes nothing.
 */
#include "lint/value_check.h"
#include "model/rounding.h"

namespace {

// Gradient, speed and adhesion cells are filled in sequence from the last one written: a row
// at or behind it still writes one cell, and its value starts after that.
struct sequence {
  int64_t next_cell = 0;
  std::optional<int32_t> previous;
  int previous_line = 0;
};

class row_order final : public value_check {
 public:
  explicit row_order(const value_context& c) : c_(c) {}

  void check(const read_row& row, const row_numbers& v) override {
    switch (row.row->kind) {
      case row_kind::gradient: in_order(gradients_, row, v[0], "gradient"); break;
      case row_kind::speed: in_order(speeds_, row, v[0], "speed"); break;
      case row_kind::adhesion: in_order(adhesions_, row, v[0], "adhesion"); break;
      default: break;
    }
  }

 private:
  void in_order(sequence& s, const read_row& row, std::optional<int32_t> p, const char* what) {
    if (!p || !c_.within_grid(*p)) return;
    const int64_t cell = running_cell(*p);
    // A position in cell 0 or before does not advance the count. Any other position moves it at
    // least once, to the larger of one past the last cell written and its own cell.
    if (cell > 0) {
      do ++s.next_cell;
      while (s.next_cell < cell);
    }
    // The position test catches what the cell test misses: two speed rows at 0 m both stay in cell
    // 0 and still are told. With gradients at 4000 m then 2000 m, next_cell only moves one past
    // the 4000 m row's cell, so the message says 4050 m.
    if (s.previous && (s.next_cell != cell || *p <= *s.previous))
      c_.walk.warn_at(warning_kind::row_order, row.values[0],
                      "this " + std::string(what) + " row at " + std::to_string(*p) +
                          " m is not after the one at " + std::to_string(*s.previous) +
                          " m (line " + std::to_string(s.previous_line) +
                          "): cells are filled in order, so its " + what + " applies from " +
                          std::to_string(s.next_cell * 50) + " m on");
    s.previous = *p;
    s.previous_line = row.keyword.line;
  }

  const value_context& c_;
  sequence gradients_, speeds_, adhesions_;
};

}  // namespace

std::unique_ptr<value_check> row_order_check(const value_context& c) {
  return std::make_unique<row_order>(c);
}

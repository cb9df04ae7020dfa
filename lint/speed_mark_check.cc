#include "lint/value_check.h"

namespace {

// Keeps each speed board with the lowest speed it shows, and each speed limit, for
// speed_board_warnings once both files are read.
class speed_mark_keeper final : public value_check {
 public:
  explicit speed_mark_keeper(const value_context& c) : c_(c) {}

  void check(const read_row& row, const row_numbers& v) override {
    if (!v[0]) return;
    if (row.row->kind == row_kind::speed && v[1]) {
      c_.marks.limits.push_back({*v[0], *v[1], c_.walk.place_of(row.values[1])});
    } else if (row.row->kind == row_kind::speed_board) {
      // Every speed field of both boards; an empty one (0) is no board.
      std::optional<size_t> lowest;
      for (size_t i = 1; i < v.size(); ++i)
        if (std::string_view(row.row->fields[i].unit) == "km/h" && v[i] && *v[i] > 0 &&
            (!lowest || *v[i] < *v[*lowest]))
          lowest = i;
      if (lowest)
        c_.marks.boards.push_back({*v[0], *v[*lowest], c_.walk.place_of(row.values[*lowest])});
    }
  }

 private:
  const value_context& c_;
};

}  // namespace

std::unique_ptr<value_check> speed_mark_check(const value_context& c) {
  return std::make_unique<speed_mark_keeper>(c);
}

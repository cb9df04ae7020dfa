#include "lint/value_check.h"
#include "timetable/clock_text.h"

namespace {

// The index of the field named `name` in `row`'s kind, if it has one.
std::optional<size_t> field_named(const row_spec& row, std::string_view name) {
  for (size_t i = 0; i < row.fields.size(); ++i)
    if (row.fields[i].name == name) return i;
  return std::nullopt;
}

// A time is read as hours x 3600 + minutes x 60 + seconds: 7, 75, 0 is 8:15:00, and nothing
// says so. Hours read on past midnight (25:10:00 stays 25:10:00), so they are not told.
class time_fields final : public value_check {
 public:
  explicit time_fields(const value_context& c) : c_(c) {}

  void check(const read_row& row, const row_numbers& v) override {
    if (row.row->kind != row_kind::clock && row.row->kind != row_kind::station) return;
    const std::optional<size_t> h = field_named(*row.row, "hours"),
                                m = field_named(*row.row, "minutes"),
                                s = field_named(*row.row, "seconds");
    if (!h || !m || !s || !v[*h] || !v[*m] || !v[*s]) return;
    const int32_t minutes = *v[*m], seconds = *v[*s];
    if (minutes <= 59 && seconds <= 59) return;
    const std::string read_as =
        "read as " + clock_text(*v[*h] * 3600.0 + minutes * 60.0 + seconds) +
        "; minutes and seconds above 59 carry over";
    if (minutes > 59)
      c_.walk.warn_at(warning_kind::time_field, row.values[*m],
                      std::to_string(minutes) + " minutes: " + read_as);
    if (seconds > 59)
      c_.walk.warn_at(warning_kind::time_field, row.values[*s],
                      std::to_string(seconds) + " seconds: " + read_as);
  }

 private:
  const value_context& c_;
};

}  // namespace

std::unique_ptr<value_check> time_field_check(const value_context& c) {
  return std::make_unique<time_fields>(c);
}

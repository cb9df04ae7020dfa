// The kinds of warning, in one table: each kind's name (as -Wno-NAME silences it and [-WNAME]
// shows it), whether it is told unless silenced, and its line of help. Whoever warns names the
// kind by its enumerator, so a misspelt kind does not build; the options, the help, the manual,
// the completion and the editor read the names from here.
#pragma once

#include <optional>
#include <cstddef>
#include <set>
#include <span>
#include <string_view>

enum class warning_kind {
  misaligned_row,
  unknown_row,
  text_field,
  encoding,
  separator,
  row_order,
  off_grid,
  run_out,
  curve_overlap,
  curve_class,
  range,
  speed_board,
  time_field,
  overwrite,
  timetable_order,
  timetable,
  timetable_tight,
};
// How many kinds there are: the last enumerator's place and one.
inline constexpr size_t kWarningKindCount = static_cast<size_t>(warning_kind::timetable_tight) + 1;

struct warning_kind_entry {
  warning_kind kind;
  const char* name;
  bool on_by_default;  // false: told only when asked for with -WNAME
  const char* help;    // what it tells, one line, as the help lists it
};

// Every kind, in the order the help lists them.
std::span<const warning_kind_entry> warning_kinds();

const char* name_of(warning_kind kind);
// The kind named `name`, if any; "timetable-model", a name given up, is `timetable`.
std::optional<warning_kind> warning_named(std::string_view name);
// The kinds a run does not tell unless asked for.
std::set<warning_kind> off_by_default();

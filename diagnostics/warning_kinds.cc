#include "diagnostics/warning_kinds.h"

namespace {

constexpr warning_kind_entry kKinds[] = {
    {warning_kind::misaligned_row, "misaligned-row", true,
     "a row whose fields do not end at its line's end: fields run on into the next line, or "
     "are left over to be read as keywords"},
    {warning_kind::unknown_row, "unknown-row", true,
     "a line whose first field starts no row of its file"},
    {warning_kind::text_field, "text-field", true,
     "a station name or board text cut at a comma or holding quotes"},
    {warning_kind::encoding, "encoding", true, "a UTF-8 byte-order mark at a file's start"},
    {warning_kind::separator, "separator", true,
     "a row whose fields are parted by semicolons, told once a file: only a comma parts fields"},
    {warning_kind::row_order, "row-order", true,
     "a gradient, speed or adhesion row not after the one before it"},
    {warning_kind::off_grid, "off-grid", true,
     "a position or length off the 50 m grid, which is rounded"},
    {warning_kind::run_out, "run-out", true,
     "a row past the route's length, in the run-out after it"},
    {warning_kind::curve_overlap, "curve-overlap", true,
     "a curve that starts before the previous one ends"},
    {warning_kind::curve_class, "curve-class", true,
     "a curve keyword holding more digits than its one class digit"},
    {warning_kind::range, "range", true,
     "a gradient beyond 60 per mille either way, a speed above 300 km/h or below 0, an "
     "adhesion above 100 or below 0, a station shorter than 100 m or longer than 1500 m, a "
     "curve of no length"},
    // Told once both files are read: the boards are the line file's, the limits the train's.
    {warning_kind::speed_board, "speed-board", true,
     "a speed board showing more than the train's limit where it stands, or a limit raised "
     "with no speed board from 50 m before it up to it"},
    {warning_kind::time_field, "time-field", true,
     "minutes or seconds above 59 in a station's scheduled time or the clock, and the time "
     "they make"},
    // Told by the compiler itself, at the row that takes what another placed.
    {warning_kind::overwrite, "overwrite", true,
     "a row that takes what an earlier row placed: a station's stop point on another object's "
     "cell, approach markers on other markers, a second route length, speed or adhesion rows "
     "at one place, kilometre progressives that clear one another"},
    // Told once the route is compiled, from its timetable (timetable/findings.h).
    {warning_kind::timetable_order, "timetable-order", true,
     "a station's scheduled time not after the timed station's before it"},
    {warning_kind::timetable, "timetable", true,
     "a scheduled time that the modelled run, or even the line-speed bound, cannot meet"},
    {warning_kind::timetable_tight, "timetable-tight", true,
     "a leg the modelled run keeps with less slack than the recovery margin"},
};

// The table is indexed by the enumerator: each entry stands at its kind's place.
constexpr bool in_enum_order() {
  for (size_t i = 0; i < std::size(kKinds); ++i)
    if (static_cast<size_t>(kKinds[i].kind) != i) return false;
  return true;
}
static_assert(in_enum_order(), "kKinds must list the kinds in the enum's order");
static_assert(std::size(kKinds) == kWarningKindCount,
              "every kind has its entry");

}  // namespace

std::span<const warning_kind_entry> warning_kinds() { return kKinds; }

const char* name_of(warning_kind kind) { return kKinds[static_cast<size_t>(kind)].name; }

std::optional<warning_kind> warning_named(std::string_view name) {
  for (const warning_kind_entry& k : kKinds)
    if (name == k.name) return k.kind;
  // A name given up, still read so that the settings files and command lines that give it go
  // on working: a leg late in the modelled run is told by `timetable` now.
  if (name == "timetable-model") return warning_kind::timetable;
  return std::nullopt;
}

std::set<warning_kind> off_by_default() {
  std::set<warning_kind> off;
  for (const warning_kind_entry& k : kKinds)
    if (!k.on_by_default) off.insert(k.kind);
  return off;
}

// The lint's run: each file walked row by row, then the values of its rows checked.
#include "lint/lint.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "files/keywords.h"
#include "lint/encoding.h"
#include "lint/file_walk.h"
#include "lint/separator.h"
#include "lint/speed_boards.h"
#include "lint/value_checks.h"
#include "source/row_table.h"

namespace {

// The first row `rows` holds; null for none.
const row_spec* first_of(const std::vector<const row_spec*>& rows) {
  return rows.empty() ? nullptr : rows.front();
}

void walk_line_file(file_walk& walk, value_checks& checks, bool plan) {
  if (walk.find_general_section()) walk.mark_section_field();
  bool starts_line = false;
  while (auto k = walk.next_keyword(10, &starts_line, true)) {
    const bool more = walk.more_on_line();
    auto rows = matching(row_part::line_general, k->text, plan);
    const bool closes = ends_general_section(k->text);
    walk.settle(&*k, first_of(rows), closes);
    if (rows.empty() && !closes) walk.unknown(*k, starts_line, more);
    checks.check(walk.take_row(*k, starts_line, rows));
    if (closes) {
      walk.mark_section_field();
      break;
    }
  }
  while (auto k = walk.next_keyword(2, &starts_line)) {
    const bool more = walk.more_on_line();
    // Without a plan a curve row is read as keywords, but its keyword is no misspelling.
    const std::vector<const row_spec*> main_rows = matching(row_part::line_main, k->text, true);
    std::vector<const row_spec*> rows = main_rows;
    if (!plan) std::erase_if(rows, [](const row_spec* r) { return r->kind == row_kind::curve; });
    walk.settle(&*k, first_of(rows), false);
    const bool main_row = !main_rows.empty();
    if (!main_row && !matching(row_part::line_general, k->text, true).empty())
      walk.out_of_section(*k, starts_line, more);
    else if (!main_row)
      walk.unknown(*k, starts_line, more);
    checks.check(walk.take_row(*k, starts_line, rows));
  }
  walk.settle(nullptr, nullptr, false);
}

void walk_train_file(file_walk& walk, value_checks& checks) {
  // The compiler reads no row of a train file without the section and makes a scenario with no
  // station, no signal and speed 0 everywhere: a train that cannot move.
  if (!walk.find_general_section())
    walk.fault(1, 1,
               "no field holds \"[generale]\": the train file has no general section, so none "
               "of its rows would be read and every cell would get speed 0 and adhesion 0; write "
               "\"[generale]\" on a line before the train's rows");
  bool starts_line = false;
  while (auto k = walk.next_keyword(2, &starts_line)) {
    const bool more = walk.more_on_line();
    auto rows = matching(row_part::train, k->text, true);
    walk.settle(&*k, first_of(rows), false);
    if (rows.empty()) walk.unknown(*k, starts_line, more);
    checks.check(walk.take_row(*k, starts_line, rows));
  }
  walk.settle(nullptr, nullptr, false);
}


// Each warning at a row read whole carries the row's kind and, for a row that starts with one,
// its place along the route: the walk knows them, nobody reads them back from the text.
void place_on_rows(std::vector<diagnostic>& out, const file_walk& walk) {
  const std::vector<row_place>& rows = walk.rows();  // in line order
  for (diagnostic& d : out) {
    // The last row that starts at or before the warning's line, if the warning lies within it.
    auto after = std::upper_bound(rows.begin(), rows.end(), d.where.line,
                                  [](int line, const row_place& r) { return line < r.first_line; });
    if (after == rows.begin()) continue;
    const row_place& row = *std::prev(after);
    if (d.where.line > row.last_line || row.kind.empty()) continue;
    d.row_kind = row.kind;
    if (row.metre) d.metre = *row.metre;
  }
}

void in_line_order(std::vector<diagnostic>& out) {
  std::stable_sort(out.begin(), out.end(), [](const diagnostic& a, const diagnostic& b) {
    return a.where.line < b.where.line;
  });
}

std::vector<diagnostic> lint_file(const source_text& source, bool line_file,
                                  const lint_options& options, held_back* held,
                                  std::optional<int32_t>* route_length, speed_marks& marks) {
  std::vector<diagnostic> out = encoding_warnings(source);
  for (diagnostic& d : separator_warnings(source, line_file)) {
    out.push_back(std::move(d));
    marks.shifted = true;
  }
  file_walk walk(source, line_file, options.warnings.told(warning_kind::unknown_row), out);
  walk.cap_each_kind(options.warnings.cap.per_kind, held);
  value_checks checks(walk, *route_length, marks);
  if (line_file) {
    walk_line_file(walk, checks, options.plan);
    *route_length = checks.route_length();
  } else {
    walk_train_file(walk, checks);
  }
  place_on_rows(out, walk);
  in_line_order(out);
  return out;
}

// How many lines of `source` start with a keyword of the line file's rows, and how many with
// one of the train file's.
struct row_counts {
  int line_rows = 0, train_rows = 0;
};

row_counts count_rows(const source_text& source) {
  row_counts n;
  scanner fields(source.bytes);
  while (!fields.at_end()) {
    const source_field f = fields.read_text();
    if (!f.starts_line) continue;
    if (row_spec_of(f.text, true)) ++n.line_rows;
    if (row_spec_of(f.text, false)) ++n.train_rows;
  }
  return n;
}

// Two files given the wrong way round: the one error said first, for what follows from it.
std::optional<diagnostic> swapped(const source_text& line_file, const source_text& train_file) {
  const row_counts in_line = count_rows(line_file), in_train = count_rows(train_file);
  if (in_line.train_rows <= in_line.line_rows || in_train.line_rows <= in_train.train_rows)
    return std::nullopt;
  diagnostic d = failure("the two files seem swapped: " + line_file.shown_name + ", given as the "
                         "line file, holds " + std::to_string(in_line.train_rows) +
                         " rows of a train file, and " + train_file.shown_name + ", given as "
                         "the train file, " + std::to_string(in_train.line_rows) +
                         " rows of a line file; give the line file first");
  d.where = file_only(line_file.shown_name);
  return d;
}

}  // namespace

std::vector<diagnostic> lint_scenario(const source_text& line_file, const source_text& train_file,
                                      const lint_options& options, held_back* held) {
  if (std::optional<diagnostic> told = swapped(line_file, train_file)) return {*told};
  std::optional<int32_t> route_length;
  speed_marks marks;
  std::vector<diagnostic> out = lint_file(line_file, true, options, held, &route_length, marks);
  std::vector<diagnostic> train = lint_file(train_file, false, options, held, &route_length, marks);
  // Told at the boards in the line file and at the limits in the train file.
  for (diagnostic& d : speed_board_warnings(std::move(marks)))
    (d.where.file == line_file.shown_name ? out : train).push_back(std::move(d));
  in_line_order(out);
  in_line_order(train);
  out.insert(out.end(), std::make_move_iterator(train.begin()),
             std::make_move_iterator(train.end()));
  if (held) keep_first_of_each_kind(out, options.warnings.cap.per_kind, *held);
  return out;
}

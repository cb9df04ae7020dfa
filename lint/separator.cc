/*
 * Finds rows written with semicolons and tells them once a file. semicolon_separated tests a
 * line's first field, and separator_warnings runs every text field through the scanner but keeps
 * only those that start a line, so a station name holding a semicolon later in its line is never
 * taken.
 */
#include "lint/separator.h"

#include <optional>
#include <string>

#include "source/field_reader.h"
#include "source/row_table.h"
#include "source/scanner.h"

bool semicolon_separated(std::string_view first_field, bool line_file) {
  const size_t semicolon = first_field.find(';');
  if (semicolon == std::string_view::npos) return false;
  std::string_view before = first_field.substr(0, semicolon);
  while (!before.empty() && (before.back() == ' ' || before.back() == '\t')) before.remove_suffix(1);
  return !before.empty() && row_spec_of(before, line_file) != nullptr;
}

std::vector<diagnostic> separator_warnings(const source_text& source, bool line_file) {
  std::optional<source_field> first;
  int more = 0;
  scanner fields(source.bytes);
  while (!fields.at_end()) {
    source_field f = fields.read_text();
    if (!f.starts_line || !semicolon_separated(f.text, line_file)) continue;
    if (first) ++more;
    else first = std::move(f);
  }
  if (!first) return {};
  // The caret points at the semicolon: "velocita; 0; 100" starting in column 1 gives column 9.
  const int column = first->column + static_cast<int>(first->text.find(';'));
  std::string detail = "a semicolon parts no fields: " + quoted_field(first->text) +
                       " is read as one keyword field, and its row takes its fields from the "
                       "lines after it; separate fields with commas";
  if (more > 0)
    detail += " (" + std::to_string(more) + (more == 1 ? " more line" : " more lines") +
              " of this file " + (more == 1 ? "is" : "are") + " written so, not told again)";
  return {warning_at({source.shown_name, first->line, column,
                      shown_line(source.bytes, first->line_offset, column)},
                     warning_kind::separator, detail)};
}

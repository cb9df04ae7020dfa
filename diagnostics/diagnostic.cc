/*
 * Builds diagnostics of each sort and prints them in one text form. The makers only set fields,
 * and level stays error unless warning_at sets it. print_diagnostic renders a diagnostic into a
 * string through print_whole, which uses print_place for the place prefix and print_row for the
 * source row and caret, then writes the whole string at once.
 */
#include "diagnostics/diagnostic.h"

#include <ostream>
#include <sstream>

#include "diagnostics/error_codes.h"

diagnostic fault_at(source_location where, int32_t code, std::optional<int32_t> position,
                    std::string detail) {
  diagnostic d;
  d.where = std::move(where);
  d.code = code;
  d.position = position;
  d.detail = std::move(detail);
  return d;
}

diagnostic system_message(std::string message) {
  diagnostic d;
  d.message = std::move(message);
  return d;
}

diagnostic program_message(std::string text) {
  diagnostic d;
  d.message = std::move(text);
  // by_program alone sets this apart from system_message: the printer then puts the program's name
  // before the text.
  d.by_program = true;
  return d;
}

diagnostic failure(std::string detail) {
  diagnostic d;
  d.detail = std::move(detail);
  return d;
}

diagnostic warning_at(source_location where, warning_kind kind, std::string detail) {
  diagnostic d;
  d.level = severity::warning;
  d.where = std::move(where);
  d.name = name_of(kind);
  d.detail = std::move(detail);
  return d;
}

namespace {

void print_place(std::ostream& out, const source_location& at, bool named) {
  // A place with no file stands for the run as a whole; it carries the program's name, or nothing
  // when named is false.
  if (at.file.empty()) {
    if (named) out << kProgramName << ": ";
  } else if (at.line > 0) {
    out << at.file << ':' << at.line << ':' << (at.column > 0 ? at.column : 1) << ": ";
  } else {
    out << at.file << ": ";
  }
}

void print_row(std::ostream& out, const source_location& at) {
  // A file-only place, or a row with no text, has no row to show.
  if (at.line <= 0 || at.text.empty()) return;
  out << at.text << '\n';
  const int column = at.column > 0 ? at.column : 1;
  // The caret stands where a terminal shows the column: a tab in the row is a tab before it too.
  std::string pad(static_cast<size_t>(column - 1), ' ');
  // Column 15 of "pendenza\t9000\t4" pads 14 characters, with the tabs at 8 and 13 copied in;
  // padding past the end of the text stays spaces.
  for (size_t i = 0; i < pad.size() && i < at.text.size(); ++i)
    if (at.text[i] == '\t') pad[i] = '\t';
  out << pad << "^\n";
}

void print_whole(std::ostream& out, const diagnostic& d, bool named) {
  // A message is printed alone, with no place, level, code or notes.
  if (!d.message.empty()) {
    if (d.by_program && named) out << kProgramName << ": ";
    out << d.message << '\n';
    return;
  }
  const source_location& at = d.where;
  print_place(out, at, named);
  out << (d.level == severity::error ? "error" : "warning");
  if (d.code != 0) {
    const error_code_info* info = find_error_code(d.code);
    // Code 25 takes its row wording on a row and its file wording otherwise; a code not in the
    // table still prints, as "unknown fault".
    out << ' ' << d.code << ": " << (info ? meaning_of(*info, at.line > 0) : "unknown fault");
    if (!d.detail.empty()) out << ": " << d.detail;
  } else {
    out << ": " << d.detail;
  }
  if (d.position) out << " (at " << *d.position << " m)";
  // A warning made an error by --werror says so, as it would be silenced.
  if (!d.name.empty()) out << (d.level == severity::error ? " [-Werror=" : " [-W") << d.name << ']';
  out << '\n';
  print_row(out, at);
  for (const related_place& note : d.related) {
    print_place(out, note.where, named);
    out << "note: " << note.message << '\n';
    print_row(out, note.where);
  }
}

}  // namespace

void print_diagnostic(std::ostream& out, const diagnostic& d, bool named) {
  // Made whole first and written in one piece: an unbuffered stream (standard error) takes one
  // write a diagnostic, not one a word.
  std::ostringstream text;
  print_whole(text, d, named);
  const std::string whole = std::move(text).str();
  out.write(whole.data(), static_cast<std::streamsize>(whole.size()));
  out.flush();
}

void tell(std::ostream& out, std::string text) {
  print_diagnostic(out, program_message(std::move(text)));
}

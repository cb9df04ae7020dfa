// The language server over standard input and output: the server (lsp/) with the check
// `check` runs, on the sources in memory.
#include <iostream>
#include <tuple>
#include <vector>

#include "cli/checked_run.h"
#include "cli/commands.h"
#include "cli/lsp_command.h"
#include "cli/source_run.h"
#include "files/whole_file.h"
#include "lint/encoding.h"
#include "inspect/route_features.h"
#include "lsp/server.h"

namespace {

// An editor saves a file in the encoding it opened it with: a buffer whose file is UTF-8 on disk
// will be saved as UTF-8 again, and check reads it so, whatever the buffer shows.
void tell_saved_as_utf8(const std::string& path, std::vector<diagnostic>& faults) {
  const whole_file disk = read_whole_file(path);
  if (!disk.ok || !is_utf8_beyond_ascii(disk.bytes)) return;
  for (diagnostic d : encoding_warnings({path, disk.bytes})) {
    if (d.level != severity::error) continue;
    d.detail = "saved on disk as UTF-8, as the editor will save it again: " + d.detail +
               "; reopen the file as Windows-1252 before editing it";
    d.where.column = 1;  // the file's place, not the buffer's
    faults.push_back(std::move(d));
  }
}

}  // namespace

check_outcome check_in_memory(const check_request& r) {
  check_outcome outcome;
  // What cuts the compile short is told through this engine; it is one more diagnostic here.
  std::vector<diagnostic> told;
  diagnostic_engine engine(keeper(told));
  // The folder's settings, as check takes them: the same warnings on, the same encoding.
  source_run run;
  if (parse_source_run(*find_command("check"),
                       {r.line_path, r.train_path, "--route", r.route, "--train", r.train}, {},
                       run, engine) != exit_clean) {
    outcome.diagnostics = std::move(told);
    return outcome;
  }
  run.line_bytes = r.line_bytes;
  run.train_bytes = r.train_bytes;
  run.encoding_faults = r.encoding_faults;
  for (auto [open, path, bytes] : {std::tuple{r.line_open, &r.line_path, &run.line_bytes},
                                   {r.train_open, &r.train_path, &run.train_bytes}}) {
    if (open && !run.utf8) tell_saved_as_utf8(*path, run.encoding_faults);
    // A file read from disk in a folder that says its files are UTF-8 is converted, as check
    // converts it; a buffer is converted already.
    if (!open && run.utf8) *bytes = utf8_to_windows_1252({*path, *bytes}, run.encoding_faults);
  }
  checked_run checked = run_checked(run, engine);
  outcome.diagnostics = std::move(checked.diagnostics);
  outcome.diagnostics.insert(outcome.diagnostics.end(), told.begin(), told.end());
  if (checked.form) {
    const auto& records = checked.form->scenario_records;
    outcome.marks = kilometre_marks(
        read_route_records({records.begin(), records.end()}).data.progressives);
  }
  return outcome;
}

int run_lsp(const std::vector<std::string>& args, command_io& io) {
  const command& self = *find_command("lsp");
  // --stdio is what editors' clients pass to say the transport; it is the only one.
  for (const std::string& arg : args)
    if (arg != "--stdio") return usage_error(self, io.diagnostics, "unexpected " + arg);
  return serve_lsp(std::cin, io.out, check_in_memory);
}

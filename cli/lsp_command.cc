// The language server over standard input and output: the server (lsp/) with the check
// `check` runs, on the sources in memory.
#include <iostream>
#include <tuple>
#include <vector>

#include "cli/checked_run.h"
#include "cli/commands.h"
#include "cli/lsp_command.h"
#include "cli/source_run.h"
#include "lint/encoding.h"
#include "inspect/route_features.h"
#include "lsp/server.h"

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
  if (run.utf8) {
    // A file read from disk in a folder that says its files are UTF-8 is converted, as check
    // converts it; a buffer is converted already.
    for (auto [open, path, bytes] : {std::tuple{r.line_open, &r.line_path, &run.line_bytes},
                                     {r.train_open, &r.train_path, &run.train_bytes}})
      if (!open) *bytes = utf8_to_windows_1252({*path, *bytes}, run.encoding_faults);
  } else {
    run.encoding_faults.insert(run.encoding_faults.end(), r.saved_as_utf8.begin(),
                               r.saved_as_utf8.end());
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

// An author's two source files set up for a run from memory: the words `compile` and `check`
// share (the files, the names, the plan switch and the warning options), the reading, the
// encoding and the lint.
#pragma once

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "form1/form1.h"
#include "cli/args.h"
#include "cli/commands.h"
#include "diagnostics/diagnostic.h"
#include "diagnostics/engine.h"
#include "lint/lint.h"
#include "timetable/rates.h"

struct source_run {
  parsed_args args;
  std::string line_source, train_source;  // as given
  std::string route, train;
  bool plan = true;
  bool werror = false;  // warnings are errors
  bool utf8 = false;    // --encoding utf-8: the sources are converted before the run
  // Its `warnings.disabled` holds the kinds the run does not tell, its `warnings.cap` how many
  // diagnostics are told in full.
  lint_options lint;
  rate_overrides rates;  // the running_options, for the timetable's modelled run
  std::string line_bytes, train_bytes;  // Windows-1252, as the compiler reads them
  // Under --encoding utf-8, each character without a Windows-1252 form (read as '?'), an error.
  std::vector<diagnostic> encoding_faults;
};

// Parses `LINE_FILE TRAIN_FILE` with the shared options and `own`: --no-plan, --route NAME,
// --train NUMBER, --werror, -Wno-NAME, -WNAME, the running_options and
// --encoding utf-8|windows-1252; the settings file beside LINE_FILE
// (scenario-compiler.flags) gives its options first, and the command line adds to them.
// Returns exit_clean, or exit_usage once the problem (and the usage) is told.
int parse_source_run(const command& self, const std::vector<std::string>& args,
                     std::vector<known_option> own, source_run& run,
                     diagnostic_engine& diagnostics);

// Reads both files into memory: exit_file_fault once a file that cannot be read is reported,
// else exit_clean. Under --encoding utf-8 a UTF-8 file is converted, and a character without a
// Windows-1252 form is an error, kept in encoding_faults for the caller to report.
int read_sources(source_run& run, diagnostic_engine& diagnostics);

// The lint's warnings, in line order within each file; with `held`, the first of each kind
// under the run's cap, the rest counted there.
std::vector<diagnostic> lint_sources(const source_run& run, held_back* held = nullptr);

// The warning kinds a run tells, from the words -Wno-NAME and -WNAME among `args`, the later
// word winning; every other word is left in `rest`. Returns the unknown word's problem, else
// an empty text.
std::string take_warning_words(const std::vector<std::string>& args, std::vector<std::string>& rest,
                               std::set<warning_kind>& disabled);

// The options of the modelled run: --acceleration RATE, --deceleration RATE,
// --braking-from-mass, --car-length METRES and --margin PERCENT.
std::vector<known_option> running_options();

// The options of the modelled run from `a` into `rates`: the problem with a value that is no
// rate, length or share, else an empty text.
std::string take_rate_options(const parsed_args& a, rate_overrides& rates);

// --max-diagnostics from `a` into `cap`: the problem with a value that is no count, else an
// empty text.
std::string take_max_diagnostics(const parsed_args& a, diagnostic_cap& cap);

// --encoding from `a`: `utf8` set for utf-8; the problem with any other than utf-8 and
// windows-1252, else an empty text.
std::string take_encoding(const parsed_args& a, bool& utf8);

// What -Wno-NAME, --werror and --max-diagnostics ask of the run's diagnostics engine.
warning_settings warning_settings_of(const source_run& run);

// Sets `form` to compile the sources from memory.
void load_sources(Form1& form, const source_run& run);

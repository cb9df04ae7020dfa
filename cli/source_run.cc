/*
 * Turns a command's words into a source_run and carries it through reading, linting and loading
 * into a Form1. parse_source_run first parses the command line alone with parse_words to learn the
 * line file, then reads the settings file beside it. When the file gives words, it parses again
 * from a fresh source_run with those words first and the command line's after them. The take_
 * helpers each check one group of options and return a problem text, which parse_words turns into
 * a usage error and the settings reader places at a line. read_sources fills the bytes that
 * lint_sources and load_sources use.
 */
#include "cli/source_run.h"

#include <algorithm>
#include <charconv>
#include <ostream>

#include "files/cp1252.h"
#include "files/file_names.h"
#include "files/whole_file.h"
#include "lint/encoding.h"
#include "cli/args.h"
#include "cli/settings_file.h"

namespace {

// A name that becomes part of a file name: not empty, no folder separator.
// The binary files hold the route name and the train number in Windows-1252, and the check
// codes are computed from those bytes: a character the code page lacks would become '?'.
bool has_cp1252_form(const std::string& name) {
  // The conversion writes '?' for a character the code page lacks, so a converted form with more
  // '?' than the name had means such a character; the name's own '?' are counted on both sides and
  // do not count against it.
  const std::string bytes = utf8_to_cp1252(name);
  return std::count(bytes.begin(), bytes.end(), '?') == std::count(name.begin(), name.end(), '?');
}

bool usable_name(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace

std::string take_warning_words(const std::vector<std::string>& args, std::vector<std::string>& rest,
                               std::set<warning_kind>& disabled) {
  // Starts from the kinds that are off by default, so the caller's set is replaced, not added to;
  // each later word then turns a kind on or off, so "-Wno-range -Wrange" leaves it on.
  disabled = off_by_default();
  // -Wno-NAME and -WNAME are taken out first: the option parser knows only fixed names.
  for (const std::string& word : args) {
    const bool off = word.starts_with("-Wno-");
    // A bare "-W" is not a warning word and goes to `rest` like any other word.
    if (!off && !(word.starts_with("-W") && word.size() > 2)) {
      rest.push_back(word);
      continue;
    }
    const std::string name = word.substr(off ? 5 : 2);
    const std::optional<warning_kind> kind = warning_named(name);
    if (!kind) {
      std::vector<std::string_view> names;
      for (const warning_kind_entry& k : warning_kinds()) names.push_back(k.name);
      // The suggestion keeps the word's own prefix, so "-Wno-overwrit" is answered with
      // "-Wno-overwrite".
      return "unknown warning " + word + did_you_mean(name, names, off ? "-Wno-" : "-W", "");
    }
    if (off)
      disabled.insert(*kind);
    else
      disabled.erase(*kind);
  }
  return {};
}

std::vector<known_option> running_options() {
  return {{"--acceleration", true},
          {"--deceleration", true},
          {"--braking-from-mass", false},
          {"--car-length", true},
          {"--margin", true}};
}

std::string take_rate_options(const parsed_args& a, rate_overrides& rates) {
  // Each pair links an option to the field its parsed rate goes to; a value parse_rate refuses
  // leaves the field testing false, and that is the problem.
  for (auto [option, rate] : {std::pair{"--acceleration", &rates.acceleration},
                              {"--deceleration", &rates.deceleration}}) {
    if (!a.values.count(option)) continue;
    *rate = parse_rate(a.value(option));
    if (!*rate)
      return std::string(option) + " takes a rate in m/s^2 above 0 and at most 10, such as 0.5, not '" +
             a.value(option) + "'";
  }
  if (a.values.count("--car-length")) {
    // The two parse_decimal calls differ only in the third argument, and their messages give the
    // length as above 0 and the margin as from 0, both up to 100.
    rates.car_length = parse_decimal(a.value("--car-length"), 0, false, 100);
    if (!rates.car_length)
      return "--car-length takes a length in metres above 0 and at most 100, such as 26.4, not '" +
             a.value("--car-length") + "'";
  }
  if (a.values.count("--margin")) {
    rates.margin_percent = parse_decimal(a.value("--margin"), 0, true, 100);
    if (!rates.margin_percent)
      return "--margin takes a share of the modelled time in percent from 0 to 100, such as 5, not "
             "'" +
             a.value("--margin") + "'";
  }
  // Set on every call, so the field is false unless the flag was given.
  rates.braking_from_mass = a.has("--braking-from-mass");
  return {};
}

std::string take_max_diagnostics(const parsed_args& a, diagnostic_cap& cap) {
  if (!a.values.count("--max-diagnostics")) return {};
  const std::string& value = a.value("--max-diagnostics");
  size_t n = 0;
  // from_chars into an unsigned size_t takes no sign, so "-5" fails; "12x" stops short of the end
  // and an overflowing count gives an error code, so both are refused. 0 is taken, and the message
  // calls it no limit.
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (value.empty() || ec != std::errc() || end != value.data() + value.size())
    return "--max-diagnostics takes a count of diagnostics (0: no limit), not '" + value + "'";
  cap = diagnostic_cap::of(n);
  return {};
}

std::string take_encoding(const parsed_args& a, bool& utf8) {
  // With no --encoding the default is windows-1252, so `utf8` ends false; the names are compared
  // exactly, so "UTF-8" is refused.
  const std::string encoding = a.value("--encoding", "windows-1252");
  if (encoding != "utf-8" && encoding != "windows-1252")
    return "unknown encoding " + encoding + " (utf-8 or windows-1252)";
  utf8 = encoding == "utf-8";
  return {};
}

namespace {

int parse_words(const command& self, const std::vector<std::string>& args,
                std::vector<known_option> own, source_run& run, diagnostic_engine& diagnostics) {
  std::vector<std::string> rest;
  // Warning words go straight into the run's lint settings, and only the other words reach
  // parse_args.
  if (std::string problem = take_warning_words(args, rest, run.lint.warnings.disabled); !problem.empty())
    return usage_error(self, diagnostics, problem);
  // `own` is taken by value, so adding these shared options leaves the caller's list unchanged.
  for (known_option o : {known_option{"--no-plan", false},
                         {"--route", true},
                         {"--train", true},
                         {"--werror", false},
                         {"--max-diagnostics", true},
                         {"--encoding", true}})
    own.push_back(o);
  for (known_option o : running_options()) own.push_back(o);
  run.args = parse_args(rest, own);
  const parsed_args& a = run.args;
  if (!a.error.empty()) return usage_error(self, diagnostics, a.error);
  // Option values are checked before the file names are counted, so a bad rate is reported even
  // when a file name is missing.
  if (std::string problem = take_rate_options(a, run.rates); !problem.empty())
    return usage_error(self, diagnostics, problem);
  if (std::string problem = take_max_diagnostics(a, run.lint.warnings.cap); !problem.empty())
    return usage_error(self, diagnostics, problem);
  if (a.positional.size() < 2) return usage_error(self, diagnostics, "needs LINE_FILE and TRAIN_FILE");
  if (a.positional.size() > 2) return usage_error(self, diagnostics, "unexpected " + a.positional[2]);
  run.line_source = a.positional[0];
  run.train_source = a.positional[1];

  // Without --route the route comes from the line file's name, and the train number comes from the
  // train file's name and that route; an empty result means the name does not fit.
  run.route = a.value("--route", route_of_line_file(run.line_source));
  if (run.route.empty())
    return usage_error(self, diagnostics,
                       "cannot take the route name from " + run.line_source +
                           " (not NAME_linea.txt); give it with --route");
  run.train = a.value("--train", train_of_train_file(run.train_source, run.route));
  if (run.train.empty())
    return usage_error(self, diagnostics,
                       "cannot take the train number from " + run.train_source +
                           " (not NAME_NUMBER-.txt); give it with --train");
  if (!usable_name(run.route))
    return usage_error(self, diagnostics, "unusable route name '" + run.route + "'");
  if (!usable_name(run.train))
    return usage_error(self, diagnostics, "unusable train number '" + run.train + "'");
  // A name that passes usable_name must also have a Windows-1252 form.
  for (const auto& [what, name] : {std::pair{"route name", &run.route}, {"train number", &run.train}})
    if (!has_cp1252_form(*name))
      return usage_error(self, diagnostics,
                         std::string("the ") + what + " '" + *name +
                             "' has a character that Windows-1252 lacks; the binary files "
                             "store it in that code page");

  if (std::string problem = take_encoding(a, run.utf8); !problem.empty())
    return usage_error(self, diagnostics, problem);
  run.plan = !a.has("--no-plan");
  run.lint.plan = run.plan;
  run.werror = a.has("--werror");
  return exit_clean;
}

}  // namespace

int parse_source_run(const command& self, const std::vector<std::string>& args,
                     std::vector<known_option> own, source_run& run,
                     diagnostic_engine& diagnostics) {
  // The command line alone first: it names the line file, beside which the settings stand.
  if (int status = parse_words(self, args, own, run, diagnostics); status != exit_clean)
    return status;
  // Reached only when the command line alone is sound, so its problems are reported before the
  // settings file is read.
  settings_file settings = read_settings_file(run.line_source);
  if (settings.fault) {
    diagnostics.report(*settings.fault);
    // A settings fault is reported as its own diagnostic at the file's line, not through
    // usage_error.
    return exit_usage;
  }
  if (settings.words.empty()) return exit_clean;
  // The command line adds to the settings: its words come after theirs, so a value or a
  // warning word it gives replaces theirs.
  std::vector<std::string> words = std::move(settings.words);
  words.insert(words.end(), args.begin(), args.end());
  // The first pass has already filled the run; resetting it makes the second pass start from the
  // same defaults, so every field comes from the merged words.
  run = source_run{};
  // The settings reader refuses positional words, so the file names still come from the command
  // line.
  return parse_words(self, words, std::move(own), run, diagnostics);
}

int read_sources(source_run& run, diagnostic_engine& diagnostics) {
  // The line file is read first; the first file that cannot be read is reported and ends the read,
  // so the other is not read.
  for (auto [path, bytes] :
       {std::pair{&run.line_source, &run.line_bytes}, {&run.train_source, &run.train_bytes}}) {
    whole_file read = read_whole_file(*path);
    if (!read.ok) {
      diagnostics.tell("cannot read " + *path + ": " + read.reason);
      return exit_file_fault;
    }
    *bytes = std::move(read.bytes);
    if (run.utf8) *bytes = utf8_to_windows_1252({*path, *bytes}, run.encoding_faults);
  }
  return exit_clean;
}

std::vector<diagnostic> lint_sources(const source_run& run, held_back* held) {
  return lint_scenario({run.line_source, run.line_bytes}, {run.train_source, run.train_bytes},
                       run.lint, held);
}

warning_settings warning_settings_of(const source_run& run) {
  return {run.lint.warnings.disabled, run.werror, run.lint.warnings.cap};
}

void load_sources(Form1& form, const source_run& run) {
  form.route_name = run.route;
  form.train_number = run.train;
  // A fresh map replaces any earlier one. It is keyed by the file names built from the route and
  // train, and source_names maps those names back to the paths that were given.
  form.memory_files.emplace();
  (*form.memory_files)[line_file_name(run.route)] = run.line_bytes;
  (*form.memory_files)[train_file_name(run.route, run.train)] = run.train_bytes;
  form.source_names[line_file_name(run.route)] = run.line_source;
  form.source_names[train_file_name(run.route, run.train)] = run.train_source;
}

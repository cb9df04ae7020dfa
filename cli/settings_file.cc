/*
 * Reads the options file in the line file's folder into command-line words, one option a line.
 * read_settings_file splits the file into lines and words, and problem_of checks each line with
 * the helpers the command line uses, then throws away what they parse. The first line it refuses
 * ends the read with a diagnostic at that line and column.
 */
#include "cli/settings_file.h"

#include <filesystem>
#include <set>

#include "cli/args.h"
#include "cli/source_run.h"
#include "files/whole_file.h"
#include "platform/utf8_path.h"

namespace {

// The options a folder's settings may give: the others name one run's files and names.
std::vector<known_option> folder_options() {
  std::vector<known_option> out = {
      {"--werror", false}, {"--max-diagnostics", true}, {"--encoding", true}};
  for (known_option o : running_options()) out.push_back(o);
  return out;
}

// Splits on runs of spaces and tabs: "  --encoding   utf-8  " gives {"--encoding", "utf-8"}, and a
// blank line gives none.
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> out;
  size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
    const size_t end = line.find_first_of(" \t", at);
    out.push_back(line.substr(at, end == std::string::npos ? end : end - at));
    at = end;
  }
  return out;
}

// What is wrong with one line's words, or nothing.
std::string problem_of(const std::vector<std::string>& words) {
  std::vector<std::string> rest;
  std::set<warning_kind> disabled;
  if (std::string problem = take_warning_words(words, rest, disabled); !problem.empty())
    return problem;
  // take_warning_words moves -W words out of `rest`, so when a line has several words a shorter
  // `rest` means a warning word shares the line, as in "--werror -Wno-range".
  if (words.size() > 1 && rest.size() != words.size())
    return "one option a line: " + words[0] + " and " + words[1] + " are two";
  const parsed_args a = parse_args(rest, folder_options());
  if (!a.error.empty()) {
    // Run-only options are unknown to folder_options, so for them the unknown-option error becomes
    // one that sends them to the command line.
    if (a.error.starts_with("unknown option ") && !rest.empty() &&
        (rest[0] == "--no-plan" || rest[0] == "--route" || rest[0] == "--train" ||
         rest[0] == "--out" || rest[0] == "--emit-on-fault" || rest[0] == "--port"))
      return rest[0] + " belongs to one run, not to the folder: give it on the command line";
    return a.error;
  }
  if (!a.positional.empty()) return "not an option: " + a.positional[0];
  if (a.flags.size() + a.values.size() > 1) return "one option a line";
  bool utf8 = false;
  if (std::string problem = take_encoding(a, utf8); !problem.empty()) return problem;
  diagnostic_cap cap;
  if (std::string problem = take_max_diagnostics(a, cap); !problem.empty()) return problem;
  rate_overrides rates;
  return take_rate_options(a, rates);
}

}  // namespace

settings_file read_settings_file(const std::string& line_source) {
  settings_file out;
  const std::filesystem::path folder = path_of(line_source).parent_path();
  out.path = text_of(folder / kSettingsFileName);
  whole_file read = read_whole_file(out.path);
  // A missing file is no settings: no fault and no words.
  if (!read.ok) {
    if (!read.missing) out.fault = failure("cannot read " + out.path + ": " + read.reason);
    return out;
  }
  int number = 0;
  size_t start = 0;
  while (start < read.bytes.size()) {
    size_t end = read.bytes.find('\n', start);
    if (end == std::string::npos) end = read.bytes.size();
    std::string line = read.bytes.substr(start, end - start);
    // A last line without '\n' ends at the file's end, and start then passes the size, which stops
    // the loop.
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> words = words_of(line);
    // Only a first word starting with '#' makes a comment; a '#' later in a line is just a word.
    if (words.empty() || words[0].starts_with("#")) continue;
    if (std::string problem = problem_of(words); !problem.empty()) {
      diagnostic d = failure(problem);
      // Words is not empty here, so a first non-blank exists: "  --out build" gives column 3.
      const int column = static_cast<int>(line.find_first_not_of(" \t")) + 1;
      d.where = {out.path, number, column, line};
      out.fault = std::move(d);
      // On a fault no words are kept, not even those of earlier good lines.
      out.words.clear();
      return out;
    }
    out.words.insert(out.words.end(), words.begin(), words.end());
  }
  return out;
}

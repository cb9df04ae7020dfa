// import: the two sources of a journey made from OpenStreetMap data, timed by the modelled run,
// checked in memory as check checks them, and written together into the output folder.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "cli/args.h"
#include "cli/commands.h"
#include "cli/import_timing.h"
#include "diagnostics/warning_kinds.h"
#include "files/atomic_file.h"
#include "files/file_names.h"
#include "import/osm_file.h"
#include "import/sources.h"
#include "platform/file_kind.h"

namespace {

// The input's name, up to its first dot, in letters, digits and '_': the route's default name.
std::string route_from_file(const std::string& path) {
  // Keeps what follows the last '/' or '\\', so both separators work. When neither is present,
  // npos selects 0 and the whole path stays: "maps/st_poelten.osm.json" gives
  // "st_poelten.osm.json".
  std::string name =
      path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
  // Cuts at the first dot, not the last, so "st_poelten.osm.json" gives "st_poelten". With no dot,
  // npos keeps the whole name; a leading dot, as in ".json", leaves it empty.
  name = name.substr(0, name.find('.'));
  // Any other byte becomes '_', so "Linz-Wels" gives "Linz_Wels". The unsigned char cast keeps
  // isalnum defined for bytes above 127.
  for (char& c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) c = '_';
  // An empty result falls back to "import", so this default never yields an empty route name.
  return name.empty() ? "import" : name;
}

// Accepts only base-10 text that strtol consumes to the end, within [low, high]. "60s" and ""
// fail, and "300" fails for 0 to 255. An overflowing number is clamped by strtol and then fails
// the range. On failure the caller's default is left untouched.
bool whole_number(const std::string& text, int& value, int low, int high) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

// Formats seconds from midnight as H:MM:SS with hours neither padded nor wrapped: 23400 gives
// "6:30:00" and 90000 gives "25:00:00".
std::string clock_text(int32_t seconds) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return buffer;
}

void print_summary(std::ostream& out, const journey& j, const std::string& stem) {
  // The path length is rounded half up by adding 0.5 before the cast to long: 1234.5 m prints as
  // 1235.
  out << stem << ": " << j.from << " to " << j.to << ", " << j.length << " m (the path "
      << static_cast<long>(j.path_length + 0.5) << " m), " << j.stations.size() << " stations, "
      << j.curves.size() << " curves, " << j.speeds.size() << " speed limits, " << j.signals.size()
      << " signals, " << j.tunnels.size() << " tunnels, " << j.progressives.size()
      << " kilometre progressives, " << j.gradients.size() << " gradients\n";
  for (const journey_station& s : j.stations)
    out << "  " << clock_text(s.scheduled) << "  " << s.position << " m  " << s.name << '\n';
  // The heading is printed only when some note exists; each note then follows, marked with the
  // source it belongs to.
  const size_t left = j.line_notes.size() + j.train_notes.size();
  if (left > 0) out << "left out or changed (" << left << ", also as notes in the sources):\n";
  for (const std::string& note : j.line_notes) out << "  line: " << note << '\n';
  for (const std::string& note : j.train_notes) out << "  train: " << note << '\n';
}

}  // namespace

// Order: validate options, read the OpenStreetMap file, build the journey, then inside
// run_reporting time it, render both sources, refuse to overwrite, write both files, print the
// summary and check the written text. Option faults go through usage_error. An unreadable input, a
// missing elevation folder or an existing target give exit_file_fault, and a journey or timing
// fault gives exit_scenario_fault. Otherwise the check's status is returned.
int run_import(const std::vector<std::string>& args, command_io& io) {
  const command& self = *find_command("import");
  // true marks an option that takes a value; --force is a bare flag.
  parsed_args a = parse_args(args, {{"--from", true},
                                    {"--to", true},
                                    {"--route", true},
                                    {"--train", true},
                                    {"--out", true},
                                    {"--departure", true},
                                    {"--dwell", true},
                                    {"--elevation", true},
                                    {"--force", false}});
  if (!a.error.empty()) return usage_error(self, io.diagnostics, a.error);
  // With several positionals, the second is named as the unexpected one.
  if (a.positional.size() != 1)
    return usage_error(
        self, io.diagnostics,
        a.positional.empty() ? "no FILE to import" : "unexpected " + a.positional[1]);
  for (const char* option : {"--from", "--to"})
    if (a.value(option).empty())
      return usage_error(self, io.diagnostics, std::string(option) + " NAME is needed");
  // 8 * 3600 is 8:00:00, the departure when none is given.
  int32_t departure = 8 * 3600;
  if (a.values.count("--departure") && !parse_clock(a.value("--departure"), departure))
    return usage_error(self, io.diagnostics,
                       "--departure " + a.value("--departure") + ": not a time H:MM:SS");
  // The train file writes no time as 0:00:00.
  if (departure == 0)
    return usage_error(self, io.diagnostics,
                       "--departure 0:00:00 reads as no time in the train file; give 0:00:01 or "
                       "later");
  int dwell = 60;
  if (a.values.count("--dwell") && !whole_number(a.value("--dwell"), dwell, 0, 255))
    return usage_error(
        self, io.diagnostics,
        "--dwell " + a.value("--dwell") + ": not a whole number of seconds, 0 to 255");
  // The folder is checked before the input is read, so a wrong --elevation is told without parsing
  // the OpenStreetMap file.
  if (a.values.count("--elevation") && kind_of_entry(a.value("--elevation")) != file_kind::folder) {
    io.diagnostics.tell("--elevation " + a.value("--elevation") + ": no such folder");
    return exit_file_fault;
  }
  const std::string& file = a.positional[0];
  source_run names;
  names.route = a.value("--route", route_from_file(file));
  names.train = a.value("--train", "1");
  // Only an explicitly empty --route or --train can be empty here, since the defaults are never
  // empty.
  for (const std::string* name : {&names.route, &names.train})
    if (name->empty()) return usage_error(self, io.diagnostics, "an empty --route or --train");
  const std::string folder = a.value("--out", ".");
  names.line_source = join_path(folder, line_file_name(names.route));
  names.train_source = join_path(folder, train_file_name(names.route, names.train));

  osm_data data;
  // An import_error while reading is a file fault; the same error from make_journey below is a
  // scenario fault and is prefixed with the input's path.
  try {
    data = read_osm_file(file);
  } catch (const import_error& e) {
    io.diagnostics.tell(e.what());
    return exit_file_fault;
  }
  journey j;
  journey_options options;
  options.elevation_dir = a.value("--elevation");
  options.dwell = dwell;
  try {
    j = make_journey(data, a.value("--from"), a.value("--to"), options);
  } catch (const import_error& e) {
    io.diagnostics.tell(file + ": " + e.what());
    return exit_scenario_fault;
  }
  // Every return in the lambda casts to int, so the lambda's deduced return type matches
  // checked.exit_status().
  return run_reporting(io.diagnostics, [&] {
    if (std::string problem = time_journey(j, departure, dwell, names); !problem.empty()) {
      io.diagnostics.tell(file + ": " + problem);
      return static_cast<int>(exit_scenario_fault);
    }
    // The same separator split as route_from_file, but the extension is kept, so the header names
    // the input file as given.
    const std::string where = file.substr(
        file.find_last_of("/\\") == std::string::npos ? 0 : file.find_last_of("/\\") + 1);
    const std::vector<std::string> header = {
        "Made by scenario-compiler import from " + where + ": " + j.from + " to " + j.to +
            ". Data: \u00A9 OpenStreetMap contributors, ODbL 1.0.",
    };
    // Both texts are rendered before any file on disk is looked at or touched.
    const std::string line_text = line_source(j, header), train_text = train_source(j, header);
    // A file of either name is the author's work until told otherwise.
    if (!a.has("--force"))
      for (const std::string& path : {names.line_source, names.train_source})
        if (kind_of_entry(path) != file_kind::missing) {
          io.diagnostics.tell(path +
                              " exists; import wrote nothing: give --force to replace it, "
                              "or another --route, --train or --out");
          return static_cast<int>(exit_file_fault);
        }
    // Both sources are added and written inside one fill, and the single commit call follows it.
    file_set files;
    files.fill([&] {
      files.add(names.line_source).write(line_text);
      files.add(names.train_source).write(train_text);
    });
    files.commit();
    io.out << "wrote " << names.line_source << "\nwrote " << names.train_source << '\n';
    print_summary(io.out, j, scenario_name{names.route, names.train}.stem());
    // The sources as check sees them: the import's rows must compile without a fault or a loss.
    source_run written = names;
    written.line_bytes = line_text;
    written.train_bytes = train_text;
    written.lint.warnings.disabled = off_by_default();
    const checked_run checked = run_checked(written, io.diagnostics);
    for (const diagnostic& d : checked.diagnostics) io.diagnostics.report(d);
    io.out << checked.summary(written) << '\n';
    // The files stay written even when the check reports errors; only the status tells it.
    return checked.exit_status();
  });
}

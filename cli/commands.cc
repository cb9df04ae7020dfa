/*
 * Keeps the table of commands, each with its usage line, one-line summary, full help text and
 * handler, and the helpers that look a command up, list the commands, print a command's help and
 * turn the exceptions that cut a run short into exit statuses. Help texts made at run time are
 * kept in static storage, so the table's pointers to them stay valid until the program ends.
 * find_command, list_commands, unknown_command and run_help all walk the same table, so its order
 * is the order in which commands are listed and searched. run_reporting is where program_end,
 * write_failure, reading_fault and std::bad_alloc become statuses; any other exception passes
 * through it.
 */
#include "cli/commands.h"

#include <algorithm>
#include <deque>
#include <new>
#include <ostream>
#include <sstream>

#include "form1/form1.h"
#include "cli/format_reference.h"
#include "cli/args.h"
#include "cli/warning_help.h"
#include "diagnostics/diagnostic.h"
#include "files/atomic_file.h"
#include "files/temp_registry.h"
#include "platform/process_start.h"

namespace {

// The modelled run's options as each command's help lists them, what they do from `column`.
std::string running_help(size_t column) {
  // `pad` starts each continuation line of a description at `column`, so it lines up under the
  // first line's text whenever option() reaches that column.
  const std::string pad(column, ' ');
  // Returns the option's words indented by two spaces and followed by the gap that brings its
  // description to `column`.
  auto option = [&](const std::string& words) {
    // The gap is column - size - 2 only when that leaves at least two spaces; otherwise it is one
    // space, which also keeps the size_t subtraction from wrapping when the words are as long as
    // the column or longer. At column 20, "--margin PERCENT" (16 characters) gets 2 spaces and its
    // text starts at column 20, while "--acceleration RATE" (19) gets 1 and its text starts at 22.
    return "  " + words + std::string(words.size() + 3 < column ? column - words.size() - 2 : 1, ' ');
  };
  // The same five options of the modelled run appear in the help of check, compile, render,
  // timetable and serve. Each caller passes the column that the rest of its own options use: 20,
  // 19 or 22. A wording change here therefore shows in all five, and each description line must
  // still end in '\n' so that the next `pad` starts a fresh line.
  return option("--acceleration RATE") + "the modelled run's acceleration on level track, m/s^2\n" +
         pad + "(default 0.3)\n" +
         option("--deceleration RATE") + "its braking rate on level track, m/s^2 (default 0.5, a\n" +
         pad + "service rate)\n" +
         option("--braking-from-mass") + "the braking rate from the train's braked mass by the\n" +
         pad + "conversion model instead (scenario-compiler help format)\n" +
         option("--car-length METRES") + "the length of one car (default 26.4): the train is\n" +
         pad + "its cars long, and a limit holds until its tail leaves it\n" +
         option("--margin PERCENT") + "the recovery margin's share of the modelled time\n" +
         pad + "(default 5): a leg with less slack than the margin is tight\n";
}

// A help text made at run time, kept for as long as the table that points at it.
const char* made(std::string text) {
  // A deque rather than a vector: push_back leaves the earlier elements where they are, so every
  // pointer handed out before stays valid, whereas a vector's growth could move the strings and
  // leave the table pointing at freed text. Being static, the texts live as long as the static
  // table that points at them.
  static std::deque<std::string> texts;
  texts.push_back(std::move(text));
  // The pointer is into the deque's own element, not into the argument, which has been moved from
  // and goes away at return.
  return texts.back().c_str();
}

// check's help: its options, then every kind of warning from the table, then its statuses.
const char* check_help() {
  // A function-local static, built once on the first call. The list of warning kinds is taken from
  // warning_kinds_help() at that moment, which is why the table that calls this must be built
  // after the warning kinds' table exists. The option block comes from running_help(20), matching
  // the column of check's other options.
  static const std::string text =
      "Does all that compile does with LINE_FILE and TRAIN_FILE, in memory: every error of the\n"
      "compiler and every warning about rows that compile but not as meant, in line order, and\n"
      "a last line on standard output summing up: the route's length, its stations, signals\n"
      "and slowdowns, the errors and the warnings. No file is written.\n"
      "\n"
      "  --werror          warnings are errors\n"
      "  -Wno-NAME         no warnings of kind NAME\n"
      "  -WNAME            warnings of kind NAME that an earlier word or the settings file\n"
      "                    silenced\n"
      "  --max-diagnostics N  tell the first N errors and warnings in full, at most a tenth\n"
      "                    of them of one kind, then one line counting the rest by kind\n"
      "                    (default 1000; 0: all); the summary counts them all\n"
     + running_help(20) +
      "  --encoding ENC    utf-8: a file saved as UTF-8 is converted to Windows-1252 first (a\n"
      "                    character the code page lacks is an error); windows-1252 (the\n"
      "                    default): the files are read as they are, and a UTF-8 one with\n"
      "                    characters beyond ASCII is an error\n"
      "  --route NAME      the route name (default: from NAME_linea.txt)\n"
      "  --train NUMBER    the train number (default: from NAME_NUMBER-.txt)\n"
      "  --no-plan         build no route plan (curve rows are not read)\n"
      "\n"
      "Warnings (FILE:LINE:COL: warning: MESSAGE [-WNAME]):\n" +
      warning_kinds_help() +
      "\n"
      "Exit status: 0 clean (warnings allowed), 1 an error (or a warning under --werror),\n"
      "2 wrong usage, 3 a file that cannot be read.\n";
  // Stays valid for the rest of the program, since `text` is static and never changed.
  return text.c_str();
}

}  // namespace

// Returns a span over a function-local static array, built on the first call of find_command,
// list_commands, unknown_command or run_help and never rebuilt. Each entry holds, in this order,
// the name, the usage line, the one-line summary, the full help and the handler that receives the
// command's arguments and its command_io. Entries whose help needs running_help go through made()
// so their long text outlives the expression that built it. The order of the entries is the order
// list_commands prints and find_command searches.
std::span<const command> command_table() {
  // Made at its first use, after the table of warning kinds that check's help reads.
  static const command table[] = {
    {"run", "scenario-compiler [run] [--out DIR] [--no-plan]",
     "compile the built-in scenario and write its files",
     "Writes the built-in scenario's line and train description files and the three driver\n"
     "documents, compiles the two description files (deleting them once read) and writes the\n"
     "binary scenario files: the route plan (ROUTE_linea.dat), the scenario records\n"
     "(ROUTE_TRAIN.sim) and the track cells (ROUTE_TRAIN.dat). A folder that already holds\n"
     "a file by a source's name (an author's own, say) is left alone: nothing is written and\n"
     "the run ends with status 3; so is a folder the run may not write into. Once done, the\n"
     "run names each file it left on standard output (\"wrote PATH\").\n"
     "\n"
     "  --out DIR   write into DIR instead of the folder that holds the executable\n"
     "  --no-plan   build no route plan and write no ROUTE_linea.dat\n"
     "\n"
     "Every fault is reported on standard error as it is found. Exit status: 0 clean,\n"
     "1 a scenario fault, 2 wrong usage, 3 a file that cannot be written or read.\n",
     run_builtin},
    {"export", "scenario-compiler export [--out DIR] [--force]",
     "write the built-in scenario's two source files",
     "Writes the built-in scenario's line description file (Zenvro_Quarvel_linea.txt) and train\n"
     "description file (Zenvro_Quarvel_2417-.txt) into DIR, and keeps them: a starting point for\n"
     "a scenario of your own. Nothing else is written or changed. A file of either name that\n"
     "holds anything but the built-in source (your edits, say), or cannot be read, is kept:\n"
     "each is named, nothing is written and the status is 3; --force replaces them. A file\n"
     "that already holds the built-in source is left as it is, and said so. A folder, FIFO,\n"
     "device or socket of either name is never replaced; a link is replaced by a file, never\n"
     "written through. Both files are written, or neither. Prints the path of each source.\n"
     "\n"
     "  --out DIR   write into DIR (default: the current folder)\n"
     "  --force     replace files of the sources' names that hold other bytes\n"
     "\n"
     "Exit status: 0 clean, 2 wrong usage, 3 a file in the way or one that cannot be written\n"
     "or read.\n",
     run_export},
    {"compile",
     "scenario-compiler compile LINE_FILE TRAIN_FILE [--out DIR] [--no-plan] [--route NAME] "
     "[--train NUMBER] [--emit-on-fault] [--werror] [-Wno-NAME...] [-WNAME...] [--max-diagnostics N] "
     "[--acceleration RATE] [--deceleration RATE] [--braking-from-mass] [--car-length METRES] [--margin PERCENT] [--encoding utf-8|windows-1252]",
     "compile an author's own line and train description files",
     made(std::string("Compiles LINE_FILE (a line description) and TRAIN_FILE (a train description) exactly as\n"
     "the built-in run compiles its own, and writes the binary scenario files into DIR.\n"
     "The route name comes from LINE_FILE's name (NAME_linea.txt) and the train number from\n"
     "TRAIN_FILE's name (NAME_NUMBER-.txt) unless given. The two files are never changed or\n"
     "deleted: the run reads them into memory and compiles from there, and diagnostics name\n"
     "the files as given here. The files written are printed, one \"wrote PATH\" line each.\n"
     "A run with any fault writes no binary file, leaves earlier ones as they were and says\n"
     "\"no file written\".\n"
     "\n"
     "  --out DIR         write the binary files into DIR (default: the current folder)\n"
     "  --no-plan         build no route plan and write no NAME_linea.dat\n"
     "  --route NAME      the route name, first part of every output file's name\n"
     "  --train NUMBER    the train number\n"
     "  --emit-on-fault   write the binary files despite faults, as the built-in run does,\n"
     "                    to look at a partial result\n"
     "  --werror          warnings are errors: no binary file is written\n"
     "  -Wno-NAME         no warnings of kind NAME (the kinds: scenario-compiler help check)\n"
     "  -WNAME            warnings of kind NAME that the settings file silenced\n"
     "  --max-diagnostics N  tell the first N errors and warnings in full, a tenth of one\n"
     "                    kind, and count the rest (default 1000; 0: all)\n"
     + running_help(20) +
     "  --encoding ENC    utf-8: convert a file saved as UTF-8 to Windows-1252 first\n"
     "\n"
     "Exit status: 0 clean, 1 a scenario fault, 2 wrong usage (also a name that cannot be\n"
     "taken from a file name and is not given), 3 a source that cannot be read or an output\n"
     "that cannot be written.\n")),
     run_compile},
    {"check",
     "scenario-compiler check LINE_FILE TRAIN_FILE [--werror] [-Wno-NAME...] [-WNAME...] [--max-diagnostics N] "
     "[--acceleration RATE] [--deceleration RATE] [--braking-from-mass] [--car-length METRES] [--margin PERCENT] [--encoding utf-8|windows-1252] [--route NAME] "
     "[--train NUMBER] [--no-plan]",
     "check an author's line and train description files without writing any file",
     check_help(),
     run_check},
    {"inspect", "scenario-compiler inspect FILE [--raw | --json] [--kind plan|records|cells]",
     "print a binary scenario file",
     "Reads back a binary scenario file and prints what it holds in the author's terms:\n"
     "for the track cells, the objects along the route in order (stations' stop cells,\n"
     "signals with their aspects, speed boards, slowdowns, speed cuts, indicator boards,\n"
     "mountains) at their positions in metres and km, then the stretches of speed limit\n"
     "(km/h), gradient and adhesion; the .sim file beside them names the stations and gives\n"
     "the km, the line's own kilometre marks from its progressives (without them, metres\n"
     "from the start / 1000). For the records, the stations by name with their position,\n"
     "extent, stop cell and time, the board texts and the route's data (length, names,\n"
     "progressives, clock, signal repetition).\n"
     "For the route plan, its length, points, extent, curves and a sample along the route.\n"
     "The kind comes from the name (NAME_linea.dat the route plan, .sim the records, any\n"
     "other .dat the cells) unless given.\n"
     "\n"
     "  --raw                       print the fields by the model's names instead: the cells\n"
     "                              and records that hold something, a plan summary\n"
     "  --json                      print every field of every entry as JSON, losslessly:\n"
     "                              plan entries with their type code, doubles to 17 digits\n"
     "  --kind plan|records|cells   the kind of file, whatever its name\n"
     "\n"
     "A file that is not what it claims to be gets one error naming the byte offset.\n"
     "Exit status: 0 read, 1 a damaged file, 2 wrong usage, 3 a file that cannot be read.\n",
     run_inspect},
    {"render",
     "scenario-compiler render [SIM_FILE] [--dir DIR] [--route NAME] [--train NUMBER]"
     " [-o FILE.svg] [--acceleration RATE] [--deceleration RATE] [--braking-from-mass] [--car-length METRES] [--margin PERCENT]",
     "draw a compiled scenario as an SVG picture",
     made(std::string("Reads the binary files of a compiled scenario from one folder (found as below):\n"
     "the route plan (ROUTE_linea.dat), the scenario records (ROUTE_TRAIN.sim) and the track\n"
     "cells (ROUTE_TRAIN.dat), and writes one SVG picture of the route: the plan to scale,\n"
     "north up, with its stations, signals and a scale bar; under it the line speed limit,\n"
     "the gradient and the adhesion along the route, with the stations, signals, speed\n"
     "boards, slowdowns, speed cuts and mountains marked, and the modelled run's speed under\n"
     "the limit; under them the time-distance diagram of the timetable: the scheduled stops\n"
     "joined by the scheduled line, each leg's modelled run and line-speed bound, a late leg\n"
     "in red with its slack (scenario-compiler help timetable). Without a route plan file (a\n"
     "scenario compiled with --no-plan) it draws the profiles alone and says so.\n"
     "\n"
     "The scenario is SIM_FILE, the route and train taken from its name and the files from\n"
     "its folder; else the one in DIR (a ROUTE_TRAIN.sim beside its ROUTE_TRAIN.dat). When\n"
     "DIR holds several, they are listed and --route or --train (or both) choose.\n"
     "\n"
     "  --dir DIR        look in DIR (default: the current folder)\n"
     "  --route NAME     the route's name, which may hold '_'\n"
     "  --train NUMBER   the train's number\n"
     "  -o FILE.svg      write the picture to FILE.svg (default: ROUTE_TRAIN.svg in the\n"
     "                   current folder); '-o -' writes it to standard output. FILE.svg\n"
     "                   may not be one of the files read, nor a folder, device, FIFO or\n"
     "                   socket; a regular file there is replaced whole. A name that does\n"
     "                   not end in .svg (in any letter case) is refused\n"
     + running_help(19) +
     "\n"
     "Exit status: 0 the picture is written, 1 a damaged file (the message names the file\n"
     "and the byte offset), 2 wrong usage or several scenarios to choose from, 3 a file or\n"
     "folder that cannot be read or written, or no scenario found.\n")),
     run_render},
    {"timetable",
     "scenario-compiler timetable [LINE_FILE TRAIN_FILE | SIM_FILE] [--dir DIR] [--route NAME] "
     "[--train NUMBER] [--json] [--acceleration RATE] [--deceleration RATE] [--braking-from-mass] [--car-length METRES] [--margin PERCENT] [--no-plan] "
     "[--werror] [-Wno-NAME...] [-WNAME...] [--max-diagnostics N] [--encoding utf-8|windows-1252]",
     "tell whether a scenario's timetable can be kept: the fastest legal run, leg by leg",
     made(std::string("For each timed station of a scenario (one whose row gives a scheduled time), in route\n"
     "order: its scheduled time and stop, the distance from the timed station before it, and\n"
     "for the leg between them the line-speed bound (the running time at each metre's limit,\n"
     "with no time lost to speed up or slow down: no train beats it), the modelled run's\n"
     "running time (a train of its cars' length that speeds up and brakes at constant rates,\n"
     "corrected on each gradient, stops at each stop and keeps to every limit and slowdown\n"
     "under its whole length), the modelled arrival when the train leaves the station before\n"
     "on time, the slack: the time the timetable gives the leg, its stop excluded, less the\n"
     "modelled run, and the recovery margin a planner adds (5 % of the modelled run and 1.5\n"
     "min per 100 km): a leg is late with a slack below 0, tight with one below the margin,\n"
     "else kept. A last line says how tight the timetable is. What the times and stop values\n"
     "mean, and where the rates come from: scenario-compiler help format, THE TIMETABLE AND\n"
     "RUNNING TIME.\n"
     "\n"
     "The scenario is LINE_FILE and TRAIN_FILE, compiled in memory as check compiles them (its\n"
     "diagnostics are told as check tells them, and sources with errors have no timetable);\n"
     "else a compiled one, found as render finds it: SIM_FILE, or the one in DIR.\n"
     "\n"
     "  --json              the same figures as JSON: an object with a \"legs\" array, one\n"
     "                      entry per leg between timed stations, with \"from\" and \"to\"\n"
     "                      (station names), \"distance_m\", \"scheduled_s\", \"line_speed_s\"\n"
     "                      and \"modelled_s\" (running times, stops excluded), \"slack_s\",\n"
     "                      \"margin_s\" and \"verdict\" (late, tight, kept, ...); the rates,\n"
     "                      the cars and their length in \"rates\"; a figure no train can\n"
     "                      have (a limit of 0 on the way) is null\n"
     + running_help(22) +
     "  --dir DIR           look for the compiled scenario in DIR, as render does\n"
     "  --route NAME        the route's name (of the sources: from NAME_linea.txt)\n"
     "  --train NUMBER      the train's number (of the sources: from NAME_NUMBER-.txt)\n"
     "  --no-plan           the sources are compiled without a route plan\n"
     "  --werror            the sources' warnings are errors: no timetable\n"
     "  -Wno-NAME           no warnings of kind NAME about the sources\n"
     "  -WNAME              warnings of kind NAME that the settings file silenced\n"
     "  --max-diagnostics N  tell the first N errors and warnings about the sources in\n"
     "                      full, a tenth of one kind, and count the rest (default 1000;\n"
     "                      0: all)\n"
     "  --encoding ENC      utf-8: the sources are converted from UTF-8 first\n"
     "\n"
     "Exit status: 0 the timetable is told (late legs included), 1 sources with errors or a\n"
     "damaged file, 2 wrong usage, 3 a file that cannot be read or no scenario found.\n")),
     run_timetable},
    {"import",
     "scenario-compiler import OSM_FILE --from NAME --to NAME [--route NAME] [--train NUMBER] "
     "[--out DIR] [--departure H:MM:SS] [--dwell SECONDS] [--elevation DIR] [--force]",
     "make a line and a train source from OpenStreetMap data",
     "Writes ROUTE_linea.txt and ROUTE_TRAIN-.txt for the journey from the place --from names\n"
     "to the one --to names, over the shortest path along the tracks of OSM_FILE\n"
     "(railway=rail, light_rail or narrow_gauge; crossovers, sidings, yard tracks and spurs\n"
     "only where no main track serves). OSM_FILE is OpenStreetMap XML (.osm) or PBF\n"
     "(.osm.pbf), Overpass JSON (the \"elements\" export) or GeoJSON (a FeatureCollection, as\n"
     "overpass turbo exports it); a build without the OSM library reads the two JSON forms\n"
     "alone, and the Windows build reads no XML (the README says which build reads what). A\n"
     "place is a station's or stop's name (railway=station, halt or stop,\n"
     "public_transport=stop_position or station; in any letter case; a name the data\n"
     "lacks is answered with the names it holds) or LAT,LON, the nearest point of a track.\n"
     "\n"
     "The line source takes the route length, curves fitted to the geometry, tunnels as\n"
     "mountains, kilometre progressives from milestones (railway:position), a speed board\n"
     "at each change of maxspeed in the direction of travel, and gradients from the nodes'\n"
     "ele or from elevation tiles, averaged over a train's length. The train source takes\n"
     "the stations on the path in running order (names in Windows-1252, other letters\n"
     "written as their base letter), the speed limits (a way without maxspeed takes its\n"
     "neighbour's), the signals facing the direction of travel, and a timetable: each leg\n"
     "the modelled run's time with its recovery margin, rounded up to whole minutes. What\n"
     "was left out or changed is told with its OpenStreetMap id, on standard output and as\n"
     "note lines at the top of the sources. The sources are then checked as check checks\n"
     "them, and its summary line is printed. How each tag becomes a row:\n"
     "scenario-compiler help format, IMPORTED SOURCES.\n"
     "\n"
     "  --from NAME        where the journey starts: a station's name or LAT,LON\n"
     "  --to NAME          where it ends\n"
     "  --route NAME       the route name (default: OSM_FILE's name up to its first dot)\n"
     "  --train NUMBER     the train number (default: 1)\n"
     "  --out DIR          write into DIR (default: the current folder)\n"
     "  --departure H:MM:SS  the departure from the first station (default 8:00:00)\n"
     "  --dwell SECONDS    the stop at each station between (default 60, at most 255)\n"
     "  --elevation DIR    DIR holds SRTM .hgt tiles (N48E015.hgt) for the gradients\n"
     "  --force            replace files of the sources' names\n"
     "\n"
     "Exit status: 0 written and checked clean, 1 no journey (a place not found, no track\n"
     "between) or sources that check with errors, 2 wrong usage, 3 a file that cannot be\n"
     "read or written, or a source of that name in the way.\n",
     run_import},
    {"serve",
     "scenario-compiler serve LINE_FILE TRAIN_FILE [--port N] [--no-plan] [--route NAME] "
     "[--train NUMBER] [--werror] [-Wno-NAME...] [-WNAME...] [--max-diagnostics N] [--acceleration RATE] "
     "[--deceleration RATE] [--braking-from-mass] [--car-length METRES] [--margin PERCENT] [--encoding utf-8|windows-1252]",
     "show a live picture of an author's route in the browser, redrawn at each save",
     made(std::string("Compiles LINE_FILE and TRAIN_FILE in memory as check does, and again after every save\n"
     "of either (an editor that saves by renaming a new file over the old one included; a\n"
     "burst of saves compiles once), and serves a page on this machine's loopback address\n"
     "only: the picture render draws (the plan with pan and zoom, the profiles, the\n"
     "time-distance diagram with late legs in red and the tightest slack above), fitted to\n"
     "the page's width and scrolled; beside it the timetable's legs in a table, late and\n"
     "tight ones marked; what a station, signal, board or slowdown is when pointed at; and\n"
     "every error and warning with its FILE:LINE, whose place along the route is marked when\n"
     "chosen. The page follows each compile without a reload and keeps its zoom; while the\n"
     "sources have errors it shows the last picture without errors and its table, marked\n"
     "stale. A source deleted or unreadable is said on the page and the console, and\n"
     "watched until it comes back.\n"
     "Prints the address to open, then one line per compile. Writes no file. Ctrl-C ends it.\n"
     "\n"
     "  --port N          listen on port N of 127.0.0.1 and ::1 (0: any free port); without\n"
     "                    it, the first free port from 8417 to 8436\n"
     "  --no-plan         build no route plan: the picture has the profiles alone\n"
     "  --route NAME      the route name (default: from NAME_linea.txt)\n"
     "  --train NUMBER    the train number (default: from NAME_NUMBER-.txt)\n"
     "  --werror          warnings are errors\n"
     "  -Wno-NAME         no warnings of kind NAME (the kinds: scenario-compiler help check)\n"
     "  -WNAME            warnings of kind NAME that the settings file silenced\n"
     "  --max-diagnostics N  tell the first N errors and warnings in full, a tenth of one\n"
     "                    kind, and count the rest (default 1000; 0: all)\n"
     + running_help(20) +
     "  --encoding ENC    utf-8: a file saved as UTF-8 is converted to Windows-1252 first\n"
     "\n"
     "Exit status: 0 ended by Ctrl-C (SIGINT), SIGTERM or SIGHUP, 2 wrong usage, 3 the port\n"
     "cannot be had or the preview module cannot be loaded.\n")),
     run_serve},
    {"lsp", "scenario-compiler lsp [--stdio]",
     "the language server for editors, over standard input and output",
     "Serves the Language Server Protocol (JSON-RPC with Content-Length headers) on standard\n"
     "input and output, for an editor to start. A file named NAME_linea.txt is a line file\n"
     "and NAME_NUMBER-.txt a train file; each is paired with the other file of its folder,\n"
     "from the editor's open buffer, else from disk. On every open and change both are\n"
     "checked in memory as check checks them, and every error and warning is published at\n"
     "its field, with its code or warning name and its related places. An open buffer is\n"
     "taken as text and converted to Windows-1252 (as --encoding utf-8 does); a file read\n"
     "from disk is read as it is. Hover tells a field's name, unit, range and meaning (a\n"
     "place's cell and kilometre mark too) and on a keyword what the row does; completion\n"
     "offers the file's keywords with their fields and, inside a row, the field's name;\n"
     "the outline lists stations, signals, slowdowns and boards; quick fixes write the\n"
     "keyword an unknown row was meant to be and the values the warnings name. Nothing is\n"
     "written to disk. Standard output carries the protocol only.\n"
     "\n"
     "  --stdio   the transport, standard input and output (the only one; editors pass it)\n"
     "\n"
     "Editors: VS Code takes the extension installed as\n"
     "PREFIX/share/scenario-compiler/scenario-compiler.vsix; it knows the two kinds of file by\n"
     "name, highlights them and starts this server. Neovim 0.7 or later takes the\n"
     "configuration installed as PREFIX/share/nvim/site/lua/scenario_compiler.lua, which\n"
     "attaches every such buffer to one server; the plugin installed as\n"
     "PREFIX/share/nvim/site/plugin/scenario_compiler.lua loads it at start, with nothing in\n"
     "init.lua, since Neovim looks in share/nvim/site of its data folders: those of the\n"
     "prefixes ~/.local, /usr/local and /usr, unless XDG_DATA_HOME or XDG_DATA_DIRS say\n"
     "otherwise. Neovim starts scenario-compiler from PATH, else PREFIX/bin/scenario-compiler.\n"
     "On Windows both files stand beside the program: scenario-compiler.vsix, and\n"
     "scenario_compiler.lua to copy into %LOCALAPPDATA%\\nvim\\lua\\ with\n"
     "require('scenario_compiler') in init.lua.\n"
     "\n"
     "  code --install-extension scenario-compiler.vsix\n"
     "                       VS Code, in PREFIX/share/scenario-compiler/; the setting\n"
     "                       scenarioCompiler.path names the program when it is not on PATH\n"
     "  XDG_DATA_DIRS=PREFIX/share:/usr/local/share:/usr/share\n"
     "                       Neovim: the environment that puts another PREFIX's\n"
     "                       share/nvim/site on its runtimepath\n"
     "  vim.g.scenario_compiler = '/path/to/scenario-compiler'\n"
     "                       Neovim, in init.lua: the program to start\n"
     "  vim.g.loaded_scenario_compiler = 1\n"
     "                       Neovim, in init.lua: the installed plugin stays off\n"
     "\n"
     "Exit status: 0 after the client's shutdown and exit, 1 at an exit without shutdown or\n"
     "the end of the input, 2 wrong usage.\n",
     run_lsp},
    {"help", "scenario-compiler help [COMMAND]", "show the help of a command",
     "Without a command, lists the commands; with one, shows its whole help. So do\n"
     "'scenario-compiler --help [COMMAND]' and 'scenario-compiler COMMAND --help' (or -h).\n",
     run_help},
  };
  // The span takes its size from the array's type, so callers see every entry and need no
  // terminating entry.
  return table;
}

// Searches linearly for an exact, case-sensitive match on the name; the first matching entry wins,
// and a name that matches none gives nullptr. run_help, and run_check with "check", dereference
// the result for a literal name at once, so the names they pass must stay in the table.
const command* find_command(const std::string& name) {
  for (const command& c : command_table())
    if (name == c.name) return &c;
  return nullptr;
}

// Called once at start, before any command runs. The handling of temporaries on signals is set up
// first, then the standard streams are prepared, and only then are the arguments turned into the
// strings a command parses.
std::vector<std::string> prepare_process(int argc, char** argv) {
  remove_temporaries_on_signals();
  prepare_standard_streams();
  return program_arguments(argc, argv);
}

// Runs `work` and maps each exception that can cut a run short to an exit status, so the caller
// gets a number in every case listed below. Any other exception is not caught and reaches the
// caller. run_checked wraps the in-memory compile in it, with `diagnostics` receiving the failure
// messages.
int run_reporting(diagnostic_engine& diagnostics, const std::function<int()>& work) {
  try {
    // When nothing is thrown, the status is whatever `work` returns.
    return work();
  } catch (const program_end& end) {
    // program_end carries its own status, and nothing is reported for it here.
    return end.status;
  } catch (const write_failure& f) {
    diagnostics.report(failure(f.what()));
    // A file that cannot be written is exit_file_fault, the status 3 that the help texts list for
    // an output that cannot be written.
    return exit_file_fault;
  } catch (const reading_fault& f) {
    // Only a cell outside the grid after the readers are done: a fault of the program.
    diagnostics.report(failure(f.what()));
    // Reported as a failure but given the scenario-fault status, 1 in the help texts.
    return exit_scenario_fault;
  } catch (const std::bad_alloc&) {
    // The unwinding has freed what the run held and dropped its temporary files.
    diagnostics.report(failure("out of memory: the run is stopped"));
    // Out of memory takes exit_file_fault, the status of a write failure, not that of a scenario
    // fault.
    return exit_file_fault;
  }
}

// Prints the failure straight to `err` through print_diagnostic and no engine, so it is not
// counted, capped or changed by any warning settings.
void tell_failure(std::ostream& err, const std::string& detail) {
  print_diagnostic(err, failure(detail));
}

// The problem, when there is one, is told first, then the command's usage line; an empty problem
// gives the usage line alone. Every caller gets exit_usage, the status 2 that each help text lists
// for wrong usage.
int usage_error(const command& c, diagnostic_engine& diagnostics, const std::string& problem) {
  if (!problem.empty()) diagnostics.tell(problem);
  diagnostics.report(system_message(std::string("usage: ") + c.usage));
  return exit_usage;
}

namespace {

// Prints one line per command in table order: two spaces, the name padded to ten columns, then its
// summary. A name of ten characters or more gets a single space instead, so the subtraction never
// wraps. For example, "compile" (7) gets three spaces and "timetable" (9) one.
void list_commands(std::ostream& out) {
  out << "commands:\n";
  for (const command& c : command_table()) {
    std::string name = c.name;
    out << "  " << name << std::string(name.size() < 10 ? 10 - name.size() : 1, ' ')
        << c.short_help << '\n';
  }
}

}  // namespace

// Both spellings count, wherever the caller looks for them.
bool is_help_option(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// Tells the unknown name with a suggestion, then the whole list of commands, and returns the usage
// status.
int unknown_command(const std::string& name, diagnostic_engine& diagnostics) {
  // The views point into the names of the static table, which outlive this call and the suggestion
  // made from them.
  std::vector<std::string_view> names;
  for (const command& c : command_table()) names.push_back(c.name);
  // did_you_mean adds its suggestion from the table's names, quoted with single quotes as the
  // unknown name is.
  diagnostics.tell("unknown command '" + name + "'" + did_you_mean(name, names, "'", "'"));
  std::ostringstream list;
  list_commands(list);
  list << "'scenario-compiler help COMMAND' shows a command's whole help.";
  // The list and the pointer to 'help COMMAND' go out together as one system message, after the
  // line that names the unknown command.
  diagnostics.report(system_message(list.str()));
  return exit_usage;
}

// `args` holds the words after "help": none gives the general help, one gives a topic or a
// command's help, and more is a usage error.
int run_help(const std::vector<std::string>& args, command_io& io) {
  std::ostream& out = io.out;
  if (args.size() > 1) return usage_error(*find_command("help"), io.diagnostics, "too many arguments");
  // "format" is a topic, not a command, and it is tested before the lookup, so a command of that
  // name would never have its help shown.
  if (args.size() == 1 && args[0] == "format") {
    print_format_reference(out);
    return exit_clean;
  }
  if (args.size() == 1) {
    const command* c = find_command(args[0]);
    // An unknown name is a usage error that also lists the commands, exit status 2.
    if (!c) return unknown_command(args[0], io.diagnostics);
    // The whole help of one command: its usage line, a blank line, its summary with a full stop
    // added, a blank line, then the long help, which ends in its own newline.
    out << "usage: " << c->usage << "\n\n" << c->short_help << ".\n\n" << c->long_help;
    return exit_clean;
  }
  // Without a command: the general usage, the command list, the format topic and the two global
  // options.
  out << "usage: scenario-compiler [COMMAND] [OPTIONS]\n\n"
      << "A scenario compiler for a train-driving simulator. Without a command it runs the\n"
      << "built-in scenario.\n\n";
  list_commands(out);
  out << "\ntopics:\n  format    the line and train source files, row by row\n";
  out << "\n  --help     this text\n  --version  the program's version\n"
      << "\n'scenario-compiler help COMMAND' (or COMMAND --help) shows a command's whole help.\n";
  return exit_clean;
}

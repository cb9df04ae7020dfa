/*
 * Holds the prose of the scenario format reference and puts it in reading order: fixed
 * introduction and closing sections written here as raw literals, with the line file's and the
 * train file's sections from format_reference_rows placed between them. format_reference builds
 * that ordered list once, on its first call, and hands out a view of it; print_format_reference
 * writes every section as its title, a blank line and its text. The intro explains reading rules
 * that the per-file sections rely on, and the closing covers imported sources and how errors are
 * reported.
 */
#include "cli/format_reference.h"

#include <iterator>
#include <ostream>
#include <vector>

#include "cli/format_reference_rows.h"

namespace {

// Each text is a raw literal that starts on the line after its opening quote: &R"(...)"[1]
// skips that first line end.
const reference_section kIntroduction[] = {
    {"THE TWO SOURCE FILES", &R"(
A scenario is written as two text files side by side: the line file, which
describes the route (its length, curves, gradients, mountains and lineside
boards), and the train file, which describes one train's run over it (its
cars, the adhesion and speed limits along the route, the stations with their
timetable, the signals, slowdowns and speed cuts). Both use the same
positions: whole metres from the route's start.

  line file     NAME_linea.txt        e.g. Zenvro_Quarvel_linea.txt
  train file    NAME_NUMBER-.txt      e.g. Zenvro_Quarvel_2417-.txt

NAME is the route's name and NUMBER the train's. compile and check take them
from the file names unless --route and --train give them; the compiled files
are NAME_linea.dat (the route plan), NAME_NUMBER.sim (the records) and
NAME_NUMBER.dat (the cells). "scenario-compiler export" writes the built-in
scenario's two files, the best starting point for a scenario of your own.

The files are Windows-1252 text, one byte per character ("a" with a grave
accent is the byte 0xE0), lines ended by CR LF; a lone LF or CR ends a line
too, so files edited on Linux read the same. A file saved as UTF-8 holding
characters beyond ASCII is an error at its first such character, showing how
its field would be stored: read byte by byte as Windows-1252 its names would
reach the records garbled (it was once a warning, and they did). With
--encoding utf-8 it is converted first: a byte-order mark at its start is
dropped, and bytes that are not UTF-8 (an overlong form, a surrogate, a
sequence cut short) or a character that Windows-1252 lacks are errors naming
them.
)"[1]},
    {"LINES, FIELDS AND NUMBERS", &R"(
A file is read as one stream of fields. A field ends at a comma or at a line
end; blanks (spaces and tabs) around it only align the columns. A row is a
keyword field followed by a fixed number of fields, and the reader takes
exactly that many, wherever they stand: a row with too few fields on its line
takes the first fields of the next line, and the rows after it shift; a row
with too many leaves the rest to be read as keywords. The misaligned-row
warning tells both. Only a comma parts fields: "velocita; 0; 100" is one
keyword field, and its row takes its fields from the next lines (the
separator warning, once a file).

A number field holds an optional minus sign and decimal digits, nothing
else: no plus sign, no decimal point, no thousands separator. A blank ends a
number as a comma does, so numbers on one line may stand apart by blanks
alone: "orologio,    8    24    15" reads 8, 24 and 15. An empty number field
(nothing but blanks before its comma) reads as 0. Any other text, say "3x0",
"1.5" or "-", cannot be read: error 25, "the row cannot be read", with the
detail ""3x0" is not a number". Each number must also fit its field: most
are 32-bit (-2147483648 to 2147483647), some 16-bit (-32768 to 32767) or
8-bit (0 to 255), as each row's table of fields says (a range left blank
there is the one above it); a number that does not fit is error 25 too.

A text field (a station's name, an indicator board's text) runs from its
first non-blank character to the comma or line end; blanks at its end are
dropped. It cannot hold a comma: the text is cut there and the rest is read
as the next row's keyword (the text-field warning). Quotes mean nothing
special: they stay part of the text.

There is no comment syntax. A field that starts no row of its file is passed
over, and the field after it is tested as a keyword in turn. So section
headers such as "[pendenze]", notes and blank lines are passed over, but a
note must hold no keyword of its file: in the train file, a note mentioning
"velocita" starts a speed row.
)"[1]},
    {"HOW A ROW IS RECOGNISED", &R"(
Nothing before the first field holding "[generale]" (in any letter case) is
read, in either file. After it, each field read as a keyword is tested
against the keywords of its file. A keyword test looks for a word anywhere
in the field: "velocita", "VELOCITA'" and "limite velocita" all start a speed
row, and "[aderenze]" starts no adhesion row, as it does not hold
"aderenza". The tests of the train file and of the line file after its
general section ignore letter case; in the general section only the route
length's does: "progressiva", "uno", "due", "tre", "sfondo", "segnali" and
"ripetizione" must be written in small letters.

Every test that holds fires, in the order of its file's table, each reading
its own fields: a field holding both "pendenza" and "montagna" reads a
gradient row and then a mountain row.

A keyword field holding a minus sign is given up for the next field, up to
ten times in a row in the line file's general section and twice elsewhere:
a line "----" between rows is passed over, and so is a row whose keyword
holds a minus sign: "-pendenza,  1200,   5" leaves that gradient out (its
numbers are passed over as fields that start no row). Negative numbers are
read by their rows and are not touched by this rule.

The file's last field is never taken as a keyword: end each file with a line
such as "[fine]" after its last row.
)"[1]},
    {"POSITIONS, THE 50 M GRID AND THE ORDER OF ROWS", &R"(
The compiler lays the route out as a grid of cells of 50 m: cell c covers
the metres from c x 50 on. The grid runs 7000 m past the route's length (the
run-out), so its last cell is (length + 7000) / 50: 1780 for a route of
82000 m.

Metres become cells by rounding to the nearest whole cell, halves to the
even one: 1225 m gives cell 24 (24.5), 1275 m cell 26 (25.5). A running value
(gradient, speed limit, adhesion) applies from the cell round(p / 50); a
speed cut lies in that cell too. A point object (a signal, a speed or
indicator board, a slowdown's start, end and warning board) goes into the
cell after it, round(p / 50 + 1): a signal at 1750 m is in cell 36. A
position off the grid is rounded (the off-grid warning says where it lands);
a station's position, a kilometre progressive and a signal repetition must
be multiples of 50 m, and a station's length a multiple of 100 m.

A row may stand at most 100 m before the grid's end (a station 800 m):
88900 m for a route of 82000 m. A row beyond is error 15, which ends the
reading of its file; the message gives the furthest position allowed. Rows
past the route's length but inside the grid are taken, with the run-out
warning.

A cell holds one object. A cell is free when it is empty or holds only a
mountain marker; the row that finds its cell taken is refused with a code of
its own (6, 7, 16 to 21). The line file is read first, so its boards hold
their cells before the train file's rows come; only a station's stop point
overwrites what its cell holds.

The order of rows matters where values run on: gradients, speed limits and
adhesion fill their cells in sequence, so each kind must come in ascending
position order (the row-order warning); curves must ascend and not overlap
(curve-overlap); stations must ascend, each starting at least 350 m after
the previous one ends (error 22). Indicator boards and stations take record
entries in file order; other rows may come in any order.
)"[1]},
};

// These sections come after the per-file sections. A string literal has static storage, so the
// pointer &R"(...)"[1] stays valid for the whole run, and each text here ends with the line end
// just before its closing )".
const reference_section kClosing[] = {
    {"IMPORTED SOURCES", &R"(
"scenario-compiler import OSM_FILE --from NAME --to NAME" writes both files
from OpenStreetMap data, for the journey over the shortest path along the
tracks between two places. How each thing of the data becomes a row:

  railway=rail, light_rail, narrow_gauge
                    the tracks; service=crossover, siding, yard or spur
                    count five times their length, so main track is taken
                    wherever it serves. The path's length, on the 50 m
                    grid, is the "lunghezza percorso" row
  railway=station, halt, stop; public_transport=stop_position, station
                    a place by its name (any letter case; nodes of one name
                    are one station, at its stop positions on the track
                    where it has them). The two places are the first and
                    last "stazione" rows (types 8 and 4, 400 m, 200 m on
                    a journey under 950 m); a station whose node is within
                    150 m of the path between them is a row of type 2 at
                    its place along the path, 400 m long, shortened to 300,
                    200 or 100 m to stand 350 m from its neighbours. The
                    train sets off with its head at the first station's
                    end (400 m) and stops at each later one's end. A
                    place may be LAT,LON, the nearest point of a track, and
                    is then named by its coordinates
  the path's geometry
                    "curvad" (right) and "curvas" (left) rows: the heading's
                    change spread over 100 m gives the curvature; a stretch
                    bending one way at a radius under 20000 m and by more
                    than 0.002 radian is one curve, of the class nearest its
                    radius, as long as the class needs for the same turn,
                    centred on the stretch
  maxspeed, maxspeed:forward, maxspeed:backward
                    a "velocita" row and a speed board ("indicatori_vmax",
                    the speed for all three categories) where the speed
                    changes in the direction of travel (:forward or
                    :backward as the journey runs along the way; "mph" is
                    converted; speeds are taken down to a multiple of 5).
                    A way without one takes the speed before it (at the
                    start, the one after). The first speed's board stands
                    at 50 m, cells 0 and 1 being the route's stamp
  tunnel=yes        a "montagna" row of type 1 over the tunnel's ways
  railway=milestone with railway:position (or railway:position:exact, km)
                    "progressiva chilometrica" rows: the first milestone on
                    the path sets the count, and one whose kilometre the
                    count misses by 100 m or more starts the next, up to
                    three; kilometres that fall along the journey cannot be
                    counted and are told
  ele on the path's nodes, or --elevation DIR (SRTM .hgt tiles)
                    "pendenza" rows in whole per mille, averaged over 200 m
                    (a train's length) around each cell, a row where the
                    value changes; without heights the line is level
  railway=signal with railway:signal:direction
                    a "segnale" row (a block signal: 2, 4, 0, 0, 0, 0, 0,
                    0, 0, 0) where the signal faces the direction of travel
                    (forward or backward along its way, or both); moved up
                    to 150 m to a free cell whose markers meet no others,
                    and 350 m or more from the start
  the timetable     the first station's time is --departure (8:00:00), its
                    stop value 1; each station between stops for --dwell
                    seconds (60); each leg is given the modelled run's time
                    (see THE TIMETABLE AND RUNNING TIME) with its recovery
                    margin, 5 % of it plus 0.9 s per 100 m, and each time
                    is rounded up to a whole minute. The clock starts five
                    minutes before the departure
  names             in Windows-1252; a letter the code page lacks is
                    written as its base letter (an l with a stroke as "l"),
                    anything else as "?", and each is told; a comma becomes
                    a blank

The general rows are fixed: 8 cars, 120 % braked mass, sand 300, adhesion
100 from 0. Every point object is put on a cell no other takes, so check
finds no overwrite. Whatever of the data near the path did not become a row
(a station off the path, a signal facing the other way, a way without
maxspeed, a changed name) is told on standard output and as a note line at
the top of its file, before "[generale]", where the readers look at nothing;
the first line says where the data came from: (C) OpenStreetMap
contributors, under the ODbL.
)"[1]},
    {"ERRORS AND WARNINGS", &R"(
compile and check report each error as

  FILE:LINE:COLUMN: error CODE: MEANING[: DETAIL] (at POSITION m)

followed by the row and a caret under the field at fault; codes not tied to
a row name the file alone. A warning of the lint reads

  FILE:LINE:COLUMN: warning: MESSAGE [-WNAME]

"scenario-compiler help check" lists the warnings; --werror makes them
errors and -Wno-NAME silences one kind.

Codes 1, 3, 4, 5, 6, 21, 101, 102 and 103 end the compilation. Codes 15 and
26 to 31 end the reading of the line file: its closing fills run and the
train file is still read. In the train file, 15 ends the reading and the
cells behind the last row still get their speed and adhesion; every other
code ends the compilation at once. After any error no binary file is
written, unless --emit-on-fault asks for the partial result.

Some codes belong to no row. 101: the line file does not exist. 102: no
field holds "[generale]" in the line file (an empty file included). A train
file without it (an empty one included) is an error with no code, at its
first line: the compiler would read none of its rows and give every cell
speed 0 and adhesion 0, a train that cannot move. Such a file once compiled
with a warning and status 0; the compile still records no code for it, and
--emit-on-fault writes what it gives.

Some codes are found after the files are read, and are told at the row that
caused them. 2: a kilometre progressive's start or value is not a multiple
of 50 m once ordered, told at that progressive's row. 11, 12, 13 and 37: the
finishing pass finds no free cell for a speed cut around a slowdown, or its
walk reaches the grid's last cell, told at the slowdown's row (see the
slowdowns). These were once told with no file or line.
)"[1]},
};

}  // namespace

// The list is a function-local static built by a lambda that is called at once. C++ runs that
// initialisation a single time, even when several threads call this first, and keeps the vector
// until the program ends, so the returned span never dangles.
std::span<const reference_section> format_reference() {
  static const std::vector<reference_section> all = [] {
    // Order: introduction, then the line file's sections, then the train file's, then the closing
    // ones. The text describes the line file before the train file.
    std::vector<reference_section> v(std::begin(kIntroduction), std::end(kIntroduction));
    for (const reference_section& s : line_file_sections()) v.push_back(s);
    for (const reference_section& s : train_file_sections()) v.push_back(s);
    // The closing sections go last, after every section of both files.
    v.insert(v.end(), std::begin(kClosing), std::end(kClosing));
    return v;
  }();
  // The span refers to the static vector without copying it; callers get read-only access to the
  // sections.
  return all;
}

// Sections are written in format_reference's order. The stream is not flushed here and a failed
// write is not checked.
void print_format_reference(std::ostream& out) {
  bool first = true;
  for (const reference_section& s : format_reference()) {
    // A line end goes before every section but the first. The texts here already end with their
    // own line end, so this single '\n' leaves one blank line between sections and nothing follows
    // the last. For example "...no file or line.\n" is followed by the next "TITLE\n\n".
    if (!first) out << '\n';
    first = false;
    // Title, then two line ends: one ends the title and the other leaves a blank line before the
    // text, which starts right away because [1] skipped the literal's first line end.
    out << s.title << "\n\n" << s.text;
  }
}

/*
 * Writes a journey as its two text sources, line and train, each a run of bracketed sections
 * closed by "[fine]" with every line ended by CR LF. Both start with the header lines and then the
 * journey's own notes, each of these prefixed "note: ". The line source carries length, up to
 * three progressives, curves, gradients, tunnels as "montagna" rows and speed boards. The train
 * source carries fixed train values, a start clock, the limits, stations and signals. parse_clock
 * reads a time of day for these.
 */
#include "import/sources.h"

#include <cstdio>

#include "import/name_text.h"

namespace {

constexpr const char* kEnd = "\r\n";

// Right-aligns a number in `width` columns: pad(42, 6) gives "    42". A longer number is not cut,
// so pad(1234567, 4) gives all seven digits.
std::string pad(long value, int width) {
  std::string text = std::to_string(value);
  return std::string(text.size() < static_cast<size_t>(width) ? width - text.size() : 0, ' ') +
         text;
}

// Header lines go out without a prefix and come before the notes, so they stay above "[generale]".
void notes(std::string& out, const std::vector<std::string>& header,
           const std::vector<std::string>& told) {
  for (const std::string& line : header) out += note_text(line) + kEnd;
  for (const std::string& line : told) out += "note: " + note_text(line) + kEnd;
}

}  // namespace

std::string line_source(const journey& j, const std::vector<std::string>& header) {
  std::string out;
  notes(out, header, j.line_notes);
  out += std::string("[generale]") + kEnd;
  out += "lunghezza percorso,    " + std::to_string(j.length) + kEnd;
  const char* order[] = {"uno", "due", "tre"};
  // `order` names only three rows, so progressives past the third are not written.
  for (size_t i = 0; i < j.progressives.size() && i < 3; ++i)
    out += std::string("progressiva chilometrica ") + order[i] + ",    " +
           std::to_string(j.progressives[i].start) + ",    " +
           std::to_string(j.progressives[i].value) + ",    0" + kEnd;
  out += std::string("[curve]") + kEnd;
  // "d" marks a right curve and "s" a left one, followed by the kind: a right curve of kind 2 at
  // 1000 m, 300 m long, gives "curvad2,  1000,  300".
  for (const journey_curve& c : j.curves)
    out += std::string("curva") + (c.right ? "d" : "s") + std::to_string(c.kind) + ",  " +
           std::to_string(c.start) + ",  " + std::to_string(c.length) + kEnd;
  out += std::string("[pendenze]") + kEnd;
  for (const journey_gradient& g : j.gradients)
    out += "pendenza,  " + std::to_string(g.at) + ",   " + std::to_string(g.per_mille) + kEnd;
  out += std::string("[montagne]") + kEnd;
  for (const journey_stretch& t : j.tunnels)
    out += "montagna,   " + std::to_string(t.start) + ",  " + std::to_string(t.end) + ",  1" + kEnd;
  out += std::string("[cartelli]") + kEnd;
  for (const journey_speed& s : j.speeds) {
    if (s.board == 0) continue;  // no free cell for the first limit's board
    const std::string v = std::to_string(s.kmh);
    out += "indicatori_vmax,  " + std::to_string(s.board) + ",  " + v + ",  " + v + ",  " + v +
           ",  0,  ,  ,  ,  0" + kEnd;
  }
  out += std::string("[indicazioni]") + kEnd;
  out += std::string("[fine]") + kEnd;
  return out;
}

std::string train_source(const journey& j, const std::vector<std::string>& header) {
  std::string out;
  notes(out, header, j.train_notes);
  out += std::string("[generale]") + kEnd;
  out += std::string("numero vetture,    8") + kEnd;
  out += std::string("percentuale massa frenata,    120") + kEnd;
  out += std::string("sabbia,    300") + kEnd;
  // The clock starts five minutes before the departure.
  const int32_t first = j.stations.empty() ? 0 : j.stations.front().scheduled;
  // A departure before 0:05:00 keeps its own time rather than going back past midnight: 28800
  // (8:00:00) gives 28500, but 120 stays 120.
  const int32_t clock = first >= 300 ? first - 300 : first;
  // Hours, minutes and seconds from the seconds: 28500 writes 7, 55 and 0.
  out += "orologio,    " + std::to_string(clock / 3600) + "               " +
         std::to_string(clock / 60 % 60) + "            " + std::to_string(clock % 60) + " " + kEnd;
  out += std::string("[aderenze]") + kEnd;
  out += std::string("aderenza,   0,    100") + kEnd;
  out += std::string("[vel_limite]") + kEnd;
  for (const journey_speed& s : j.speeds)
    out += "velocita," + pad(s.at, 8) + "," + pad(s.kmh, 6) + kEnd;
  out += std::string("[stazioni]") + kEnd;
  for (size_t i = 0; i < j.stations.size(); ++i) {
    const journey_station& s = j.stations[i];
    // The first station is of the kind a train sets off from, the last of the kind it ends at.
    const bool is_first = i == 0, is_last = i + 1 == j.stations.size();
    // A journey with a single station takes the first station's type 8 and flags, since is_first
    // is checked before is_last.
    const int type = is_first ? 8 : is_last ? 4 : 2;
    const char* flags = is_first  ? "  1, 0, 0,  4,1,0,  2,1,1,"
                        : is_last ? "  0, 1, 0,  1,1,0,  2,1,1,"
                                  : "  0, 0, 0,  2,1,0,  2,1,1,";
    // The schedule is split like the clock: 30630 writes hour 8, minute 30, second 30, each padded
    // to its column.
    out += "stazione," + pad(s.position, 8) + "," + pad(type, 3) + "," + pad(s.length, 5) + "," +
           flags + pad(s.stop_value, 5) + "," + pad(s.scheduled / 3600, 4) + "," +
           pad(s.scheduled / 60 % 60, 2) + "," + pad(s.scheduled % 60, 2) + ", " + s.source_name +
           kEnd;
  }
  out += std::string("[rallentamenti]") + kEnd;
  out += std::string("[segnali]") + kEnd;
  // Only the position varies; every other field of a signal row is the same for all signals.
  for (const journey_signal& s : j.signals)
    out += "segnale," + pad(s.position, 8) + ",   2, 4, 0,  0, 0,    0,  0,0,0, 0" + kEnd;
  out += std::string("[codici]") + kEnd;
  out += std::string("[fine]") + kEnd;
  return out;
}

bool parse_clock(const std::string& text, int32_t& seconds) {
  int h = 0, m = 0, s = 0, used = 0;
  // %2d takes at most two digits per field and %n counts the characters read, so requiring that
  // count to equal the text's size rejects anything after the seconds; the range checks reject
  // 24:00:00 or 7:60:00.
  if (std::sscanf(text.c_str(), "%2d:%2d:%2d%n", &h, &m, &s, &used) != 3 ||
      static_cast<size_t>(used) != text.size() || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 ||
      s > 59)
    return false;
  // "7:05:09" gives (7 * 60 + 5) * 60 + 9 = 25509; the result lies between 0 and 86399.
  seconds = (h * 60 + m) * 60 + s;
  return true;
}

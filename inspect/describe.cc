/*
 * Builds the English phrases that inspect prints for a route's features, each function taking one
 * feature's fields and returning one line of text. Lengths pass through a shared whole-metre
 * formatter, and places along the route pair that metre with the kilometre mark text the caller's
 * kilometre_marks gives for it. Names and board texts are escaped and quoted so that the bytes the
 * file holds stay visible. Optional fields that are zero are left out of the phrase.
 */
#include "inspect/describe.h"

#include <cmath>
#include <cstdio>

namespace {

// Rounds to a whole number, 12349.6 giving "12350"; a NaN or an infinity prints as "0", so no
// phrase ever reads "nan" or "inf".
std::string number(double v) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.0f", std::isfinite(v) ? v : 0.0);
  return buffer;
}


std::string three(const int v[3]) {
  return std::to_string(v[0]) + "/" + std::to_string(v[1]) + "/" + std::to_string(v[2]);
}

// Zero stripes add nothing to the board's text; 1 gives ", 1 stripe" and 3 gives ", 3 stripes".
std::string stripes(int n) {
  if (n == 0) return "";
  return ", " + std::to_string(n) + (n == 1 ? " stripe" : " stripes");
}

}  // namespace

std::string escaped_quoted(const std::string& text) {
  std::string out = "\"";
  // Bytes are read as unsigned char, so bytes of 0x80 and above (UTF-8 or Windows-1252 letters)
  // compare above 0x20 and pass through unchanged. Only ASCII control bytes are rewritten, byte
  // 0x01 becoming "\x01".
  for (unsigned char ch : text) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch == '\t') {
      out += "\\t";
    } else if (ch < 0x20 || ch == 0x7f) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02x", ch);
      out += buffer;
    } else {
      out += static_cast<char>(ch);
    }
  }
  return out + "\"";
}

std::string metres_text(const kilometre_marks& marks, double metre) {
  return number(metre) + " m (km " + marks.text(metre) + ")";
}

std::string located(const kilometre_marks& marks, double metre, const std::string& what) {
  return metres_text(marks, metre) + ": " + what;
}

std::string stretch_text(const kilometre_marks& marks, double from, double to) {
  return number(from) + " m to " + number(to) + " m (km " + marks.text(from) + " to " +
         marks.text(to) + ")";
}

// A negative count prints as raw seconds instead of a broken clock. Otherwise 30300 gives 30300 /
// 3600 = 8, 30300 / 60 % 60 = 25 and 30300 % 60 = 0, so "8:25:00". Hours are not wrapped, so 90000
// gives "25:00:00".
std::string time_of_day(int32_t seconds) {
  if (seconds < 0) return std::to_string(seconds) + " s";
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return buffer;
}

std::string describe_station(const kilometre_marks& marks, const station_mark& s) {
  std::string text = "station " + std::to_string(s.entry) + " " + escaped_quoted(s.name) + " at " +
                     metres_text(marks, s.position) + ", from " + number(s.start) + " m to " +
                     number(s.end) + " m, ";
  // The stop cell is always printed as 50 m long, beginning at stop_from.
  text += s.has_stop ? "stop cell " + number(s.stop_from) + " m to " + number(s.stop_from + 50) + " m"
                     : std::string("no stop cell");
  text += ", type " + std::to_string(s.type);
  if (s.scheduled != 0) text += ", due " + time_of_day(s.scheduled);
  if (s.stop_value != 0) text += ", stop value " + std::to_string(s.stop_value);
  return text;
}

std::string describe_stop_point(const point_mark& p, const std::string& name) {
  return "stop cell of station " + std::to_string(p.value) +
         (name.empty() ? "" : " " + escaped_quoted(name)) + ", its last 50 m";
}

std::string describe_signal(const signal_mark& s) {
  std::string text = "signal, aspects " + three(s.aspects) + ", side codes " +
                     std::to_string(s.left_side) + " and " + std::to_string(s.right_side);
  if (s.rapp != 0) text += ", side tens " + std::to_string(s.rapp);
  if (s.time != 0) text += ", time " + std::to_string(s.time);
  return text;
}

std::string describe_speed_board(const speed_board_mark& b) {
  std::string text = "speed board " + three(b.left) + stripes(b.left_stripes);
  // The right-hand board is shown only when one of its three values or its stripe count is
  // non-zero.
  if (b.right[0] != 0 || b.right[1] != 0 || b.right[2] != 0 || b.right_stripes != 0)
    text += "; right-hand board " + three(b.right) + stripes(b.right_stripes);
  return text;
}

std::string describe_slowdown_start(const slowdown_mark& s) {
  std::string text = "slowdown start " + std::to_string(s.speed) + " km/h";
  // A length is given only when the end lies past the start. An end at or before the start reads
  // as a slowdown with no end.
  if (s.end > s.start) return text + " for " + number(s.end - s.start) + " m";
  return text + ", no end after it";
}

std::string describe_slowdown_end(const slowdown_mark& s) {
  return "slowdown end, after " + std::to_string(s.speed) + " km/h since " + number(s.start) + " m";
}

std::string describe_warning_board(const point_mark& w) {
  return "slowdown warning board " + std::to_string(w.value) + " km/h";
}

std::string describe_speed_cut(const point_mark& c) {
  // A value of zero or less counts as no value.
  if (c.value > 0) return "speed cut " + std::to_string(c.value) + " km/h";
  return "speed cut without a value";
}

std::string describe_indicator_board(const point_mark& b) {
  // Without its text, the board points to the record entry whose number is in `value`.
  if (b.text.empty()) return "indicator board, its text in record entry " + std::to_string(b.value);
  return "indicator board " + escaped_quoted(b.text);
}

std::string describe_unknown_object(const point_mark& o) {
  return "an object of kind " + std::to_string(o.value) + ", which no row makes";
}

std::string describe_mountain(const value_run& m) {
  return "mountain of type " + std::to_string(m.value) + " for " + number(m.to - m.from) +
         " m, to " + number(m.to) + " m";
}

std::string describe_speed(const value_run& r) {
  return "speed limit " + std::to_string(r.value) + " km/h";
}

std::string describe_gradient(const value_run& r) {
  return "gradient " + std::to_string(r.value) + " \u2030";
}

std::string describe_adhesion(const value_run& r) { return "adhesion " + std::to_string(r.value); }

std::string describe_curve(const kilometre_marks& marks, const curve_mark& c) {
  // The factor's sign picks the side, positive being right-hand. The radius is the reciprocal of
  // its magnitude: a factor of 0.002 gives 500 m. A factor of 0 reads as left-hand, and its
  // infinite radius prints as "0".
  return std::string(c.factor > 0 ? "right-hand" : "left-hand") + " curve from " +
         metres_text(marks, c.start) + " for " + std::to_string(c.length) + " m, radius " +
         number(1 / std::fabs(c.factor)) + " m";
}

std::string describe_progressive(const progressive_mark& p) {
  return "from " + number(p.start) + " m on, the line's kilometres read from km " +
         kilometres(p.value) +
         (p.flag != 0 ? " (flag " + std::to_string(p.flag) + ")" : "");
}

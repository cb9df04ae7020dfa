/*
 * Caps a list of diagnostics by kind and words what the cap dropped. keep_first_of_each_kind
 * compacts the list in place and hands each dropped diagnostic to hold, which merges it into a
 * held_back count by name and level. held_back_line later turns those counts into one sentence.
 */
#include "diagnostics/cap.h"

#include <unordered_map>

void hold(held_back &held, const std::string &name, severity level, int64_t n) {
  // A zero or negative count adds nothing, so no empty entry is made.
  if (n <= 0) return;
  for (held_count &h : held)
    if (h.name == name && h.level == level) {
      h.count += n;
      return;
    }
  held.push_back({name, level, n});
}

std::string cap_kind_of(const diagnostic &d) {
  std::string kind = d.level == severity::error ? "E" : "W";
  // Error code 25 becomes "E25" and a range warning becomes "Wrange", so an error and a warning
  // never share a kind.
  kind += d.name.empty() ? std::to_string(d.code) : d.name;
  return kind;
}

void keep_first_of_each_kind(std::vector<diagnostic> &list, size_t per_kind, held_back &held) {
  if (per_kind == 0) return;
  std::unordered_map<std::string, size_t> seen;
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    diagnostic &d = list[i];
    // The program's own words are always told.
    if (d.message.empty() && ++seen[cap_kind_of(d)] > per_kind) {
      hold(held, d.name, d.level, 1);
      continue;
    }
    if (kept != i) list[kept] = std::move(d);
    ++kept;
  }
  list.resize(kept);
}

namespace {

// 999000 as "999,000".
std::string grouped(int64_t n) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // For "999000", i=3 leaves three digits after it, so the comma falls there.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string held_back_line(const held_back &held) {
  std::string line;
  for (const held_count &h : held) {
    if (h.count <= 0) continue;
    line += line.empty() ? "and " : ", ";
    line += grouped(h.count) + " more ";
    if (!h.name.empty()) line += h.name + " ";
    const bool one = h.count == 1;
    line +=
        h.level == severity::error ? (one ? "error" : "errors") : (one ? "warning" : "warnings");
  }
  return line;
}

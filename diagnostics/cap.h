// How many diagnostics a run tells in full: the first `total` of the run, no more than `per_kind`
// of one kind, and then one line that counts the rest by kind ("and 999,000 more unknown-row
// warnings"). A file of a million faulty lines is told in a screenful, its counts stay exact, and
// whoever keeps diagnostics keeps a bounded number of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "diagnostics/diagnostic.h"

// The default --max-diagnostics.
inline constexpr size_t kDefaultMaxDiagnostics = 1000;

struct diagnostic_cap {
  size_t total = kDefaultMaxDiagnostics;          // 0: no limit
  size_t per_kind = kDefaultMaxDiagnostics / 10;  // 0: no limit

  // The cap that --max-diagnostics N asks for: N in all and a tenth of them of one kind, at least
  // one; 0 is no limit.
  static diagnostic_cap of(size_t total) { return {total, total == 0 ? 0 : (total + 9) / 10}; }
  static diagnostic_cap none() { return {0, 0}; }
};

// Diagnostics of one kind that were counted but not kept: a warning's kind by its name (empty for a
// warning of no kind or an error), its level, how many.
struct held_count {
  std::string name;
  severity level = severity::warning;
  int64_t count = 0;
};
using held_back = std::vector<held_count>;

// Adds `n` of `name` at `level` to `held`, beside those of the same name and level.
void hold(held_back &held, const std::string &name, severity level, int64_t n);

// What the cap counts a diagnostic's kind by: its warning kind, else its code, and its level.
std::string cap_kind_of(const diagnostic &d);

// The first `per_kind` diagnostics of each kind of `list`, in its order; the rest are counted in
// `held` and dropped. What a producer keeps before the run's own order is made: the first of each
// kind in the run are among the first of each kind of every producer.
void keep_first_of_each_kind(std::vector<diagnostic> &list, size_t per_kind, held_back &held);

// "and 999,000 more unknown-row warnings, 2 more errors"; empty when nothing was held back.
std::string held_back_line(const held_back &held);

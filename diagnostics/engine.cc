#include "diagnostics/engine.h"

#include <ostream>

diagnostic_sink console_printer(std::ostream& out) {
  return [&out](const diagnostic& d) { print_diagnostic(out, d); };
}

diagnostic_sink keeper(std::vector<diagnostic>& kept) {
  return [&kept](const diagnostic& d) { kept.push_back(d); };
}

bool diagnostic_engine::report(diagnostic d) {
  if (d.level == severity::warning) {
    // The one place a silenced kind is dropped; a warning of no kind is always told.
    const std::optional<warning_kind> kind = warning_named(d.name);
    if (kind && !settings_.told(*kind)) return false;
    if (settings_.werror) d.level = severity::error;
  }
  // The program's own words and the system's message are told, not counted as faults, and
  // never held back.
  if (d.message.empty()) {
    ++(d.level == severity::error ? errors_ : warnings_);
    const diagnostic_cap& cap = settings_.cap;
    if (cap.total != 0 && shown_ >= cap.total) {
      hold(held_, d.name, d.level, 1);
      return true;
    }
    if (cap.per_kind != 0 && shown_of_kind_[cap_kind_of(d)]++ >= cap.per_kind) {
      hold(held_, d.name, d.level, 1);
      return true;
    }
    ++shown_;
  }
  if (sink_) sink_(d);
  return true;
}

void diagnostic_engine::report_held(const held_back& held) {
  for (held_count h : held) {
    if (h.level == severity::warning) {
      const std::optional<warning_kind> kind = warning_named(h.name);
      if (kind && !settings_.told(*kind)) continue;
      if (settings_.werror) h.level = severity::error;
    }
    (h.level == severity::error ? errors_ : warnings_) += static_cast<int>(h.count);
    hold(held_, h.name, h.level, h.count);
  }
}

void diagnostic_engine::tell_held_back() {
  const std::string line = held_back_line(held_);
  if (line.empty()) return;
  diagnostic d = program_message(line + " (--max-diagnostics 0 tells all)");
  // A client that ranks what it shows (an editor) ranks the line as the worst it counts.
  d.level = severity::warning;
  for (const held_count& h : held_)
    if (h.level == severity::error) d.level = severity::error;
  held_.clear();
  if (sink_) sink_(d);
}

void diagnostic_engine::tell(std::string text) { report(program_message(std::move(text))); }

// The diagnostics engine: every message of a run goes through one, which applies the warning
// settings (-Wno-NAME silences a kind, --werror makes warnings errors, --max-diagnostics caps
// what is told in full), counts what it passes on, and hands each diagnostic to its sink: the
// console printer, or a list that the live page or an editor reads as it is, with its place,
// kind and metre.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "diagnostics/cap.h"
#include "diagnostics/diagnostic.h"
#include "diagnostics/warning_kinds.h"

struct warning_settings {
  std::set<warning_kind> disabled;  // kinds silenced with -Wno-NAME, or off unless asked for
  bool werror = false;              // warnings are errors
  diagnostic_cap cap;               // how many are told in full; the rest are counted

  // Whether warnings of `kind` are told: a producer may skip the work of wording one that is not.
  bool told(warning_kind kind) const { return disabled.count(kind) == 0; }
};

using diagnostic_sink = std::function<void(const diagnostic&)>;

// Prints each diagnostic on `out` with the one printer.
diagnostic_sink console_printer(std::ostream& out);
// Keeps each diagnostic in `kept`, in order.
diagnostic_sink keeper(std::vector<diagnostic>& kept);

class diagnostic_engine {
 public:
  explicit diagnostic_engine(diagnostic_sink sink, warning_settings settings = {})
      : sink_(std::move(sink)), settings_(std::move(settings)) {}

  // Passes `d` on under the settings: a silenced warning is dropped (false), a warning under
  // --werror goes on as an error, and one past the cap is counted and held back.
  bool report(diagnostic d);
  // Counts diagnostics a producer held back under its own cap, under the settings as `report`
  // would count them, among those held back here.
  void report_held(const held_back& held);
  // Tells the line that counts what the cap held back ("and 999,000 more unknown-row
  // warnings"), once; nothing when nothing was.
  void tell_held_back();
  // What the cap held back and is not told yet.
  const held_back& held() const { return held_; }
  // A message of the program itself, "scenario-compiler: TEXT", that is not a fault of a file.
  void tell(std::string text);

  void send_to(diagnostic_sink sink) { sink_ = std::move(sink); }
  const warning_settings& settings() const { return settings_; }
  void set_settings(warning_settings settings) { settings_ = std::move(settings); }

  int errors() const { return errors_; }
  int warnings() const { return warnings_; }

 private:
  diagnostic_sink sink_;
  warning_settings settings_;
  int errors_ = 0;
  int warnings_ = 0;
  size_t shown_ = 0;                                // faults passed on in full
  std::map<std::string, size_t> shown_of_kind_;     // by cap_kind_of
  held_back held_;
};

// The author's safety net: warnings about rows that compile but not as the author meant. The
// pass reads the two source files as the compiler's readers take their fields and changes
// nothing; the compiler's own faults stay the compiler's.
#pragma once

#include <string>
#include <vector>

#include "diagnostics/cap.h"
#include "diagnostics/diagnostic.h"
#include "diagnostics/engine.h"

// A source file: its bytes as the compiler will read them and the name to show.
struct source_text {
  std::string shown_name;
  std::string bytes;
};

struct lint_options {
  bool plan = true;                // curve rows are read only when the route plan is built
  // The run's settings: the lint tells every kind and the diagnostics engine drops the silenced
  // ones, but a silenced unknown-row spares the did-you-mean.
  warning_settings warnings;
};

// The warnings of both files, the line file's first, each file's in line order. With `held`,
// only the first of each kind under the settings' cap are kept and the rest counted there.
std::vector<diagnostic> lint_scenario(const source_text& line_file, const source_text& train_file,
                                      const lint_options& options, held_back* held = nullptr);

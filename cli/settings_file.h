// The sources' own settings: a file named scenario-compiler.flags in the line file's folder,
// one command-line option a line (-Wno-overwrite, -Wno-timetable-tight, --werror, --encoding utf-8,
// --acceleration 0.5), read by check, compile, serve and the language server alike, so that
// every face of the check gives one verdict on the folder. The command line adds to it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diagnostics/diagnostic.h"

inline constexpr const char* kSettingsFileName = "scenario-compiler.flags";

struct settings_file {
  std::string path;                 // beside the line file, whether or not it is there
  std::vector<std::string> words;   // its options, in order, as command-line words
  std::optional<diagnostic> fault;  // a line it cannot take, or a file it cannot read
};

// The settings beside `line_source`. No file is no settings. A blank line or one starting with
// '#' is passed over; every other line is one option, checked as the command line checks it
// (only the options that hold for a whole folder: the warnings, --werror, --max-diagnostics,
// --encoding and the modelled run's rates); the first line that is none is the fault, at its place.
settings_file read_settings_file(const std::string& line_source);

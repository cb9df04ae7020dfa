// The two sources of a journey as text: Windows-1252, CR LF line ends, the rows in the layout
// of the built-in sources, and before "[generale]" (where the readers look at nothing) a
// header saying where the data came from and a note line for each thing left out.
#pragma once

#include <string>
#include <vector>

#include "import/journey.h"

// `header`: lines saying what was imported (UTF-8), written before the notes.
std::string line_source(const journey& j, const std::vector<std::string>& header);
std::string train_source(const journey& j, const std::vector<std::string>& header);

// "H:MM:SS" read strictly into seconds since midnight; false for anything else.
bool parse_clock(const std::string& text, int32_t& seconds);

// Rows written with semicolons between their fields: a semicolon parts no fields, so the whole
// line is one keyword field and the row takes its fields from the lines after it.
#pragma once

#include <string_view>
#include <vector>

#include "diagnostics/diagnostic.h"
#include "lint/lint.h"

// A line's first field that is a row written with semicolons: what comes before its first
// semicolon starts a row of the file ("velocita; 0; 100").
bool semicolon_separated(std::string_view first_field, bool line_file);

// One warning a file, at the first line so written, saying how many more there are.
std::vector<diagnostic> separator_warnings(const source_text& source, bool line_file);

// JSON text parsed for the two JSON readers, with faults that name the file and line.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

// Parses `text`; a fault is an import_error "NAME:LINE: not JSON: WHAT".
nlohmann::json parse_json_input(const std::string& text, const std::string& name);

/*
 * Parses the importer's JSON text. A parse failure becomes an import_error that names the file and
 * the one-based line where the parser stopped, counted by the newlines before the failing byte.
 */
#include "import/json_input.h"

#include <algorithm>
#include <cstddef>

#include "import/osm_data.h"

nlohmann::json parse_json_input(const std::string& text, const std::string& name) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // Clamped so that the newline count never runs past the end of the text.
    const size_t at = std::min<size_t>(e.byte, text.size());
    const auto line =
        1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    std::string what = e.what();
    // The library's own prefix "[json.exception.parse_error.101] " says nothing to an author.
    if (size_t close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    throw import_error(name + ":" + std::to_string(line) + ": not JSON: " + what);
  }
}

#include "import/name_text.h"

#include <string_view>

#include "binary/cp1252.h"
#include "text/utf8.h"

namespace {

// The base letters of U+0100 to U+017F (Latin Extended-A), one a character.
constexpr std::string_view kLatinExtendedA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSs"
    "SsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(kLatinExtendedA.size() == 0x80);

char base_letter(char32_t code) {
  if (code >= 0x100 && code < 0x180) return kLatinExtendedA[code - 0x100];
  return '?';
}

}  // namespace

std::string source_name(const std::string& utf8, std::vector<std::string>& told) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const utf8_step step = utf8_at(utf8, i);
    const std::string_view bytes(utf8.data() + i, step.length);
    i += step.length;
    if (!step.valid()) {
      out += '?';
      told.push_back("bytes " + hex_bytes(bytes) + " (not UTF-8) written as '?'");
      continue;
    }
    if (step.code == ',') {
      out += ' ';
      continue;
    }
    const std::string converted = utf8_to_cp1252(bytes);
    if (converted != "?" || step.code == '?') {
      out += converted;
      continue;
    }
    const char base = base_letter(step.code);
    out += base;
    told.push_back("'" + std::string(bytes) + "' (" + code_point_name(step.code) +
                   ") written as '" + std::string(1, base) + "'");
  }
  return out;
}

std::string note_text(const std::string& utf8) {
  // Notes stand before "[generale]", where the readers look at nothing: only a section
  // header of that name would be taken, so brackets become parentheses.
  std::string text = utf8;
  for (char& c : text)
    if (c == '[')
      c = '(';
    else if (c == ']')
      c = ')';
  std::vector<std::string> ignored;
  std::string out;
  // Commas are kept: the text is no field.
  size_t from = 0;
  for (size_t comma = text.find(',');; comma = text.find(',', from)) {
    out += source_name(
        text.substr(from, comma == std::string::npos ? std::string::npos : comma - from), ignored);
    if (comma == std::string::npos) break;
    out += ',';
    from = comma + 1;
  }
  return out;
}

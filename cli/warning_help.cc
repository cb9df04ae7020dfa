#include "cli/warning_help.h"

#include <sstream>

#include "diagnostics/warning_kinds.h"

namespace {

constexpr size_t kNameColumn = 17;  // the longest name and two blanks
constexpr size_t kHelpWidth = 66;   // past the indent, within the help's 85 columns

}  // namespace

std::string warning_kinds_help() {
  const std::string indent(2 + kNameColumn, ' ');
  std::string out;
  for (const warning_kind_entry& k : warning_kinds()) {
    std::string name = k.name;
    name.resize(kNameColumn, ' ');
    std::string help = k.help;
    if (!k.on_by_default)
      help = "(off unless asked for: -W" + std::string(k.name) + ") " + help;
    // Greedy wrapping, word by word.
    std::istringstream words(help);
    std::string line;
    out += "  " + name;
    for (std::string word; words >> word;) {
      if (!line.empty() && line.size() + 1 + word.size() > kHelpWidth) {
        out += line + "\n" + indent;
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    out += line + "\n";
  }
  return out;
}

// Names for the sources, which are Windows-1252: a character the code page has is kept, a
// Latin letter it lacks is written as its base letter ("ł" as "l"), anything else as '?', and
// each such change is told. Commas, which would cut a text field, become blanks.
#pragma once

#include <string>
#include <vector>

// `utf8` as Windows-1252 bytes; each change appended to `told` as "'ł' written as 'l'".
std::string source_name(const std::string& utf8, std::vector<std::string>& told);

// A note line's text, in Windows-1252 as `source_name` writes names, commas kept, and brackets
// as parentheses: a note never reads as the "[generale]" the readers start at.
std::string note_text(const std::string& utf8);

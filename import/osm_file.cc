/*
 * Chooses a reader for an OpenStreetMap file. A name ending in .pbf or .osm goes to the OSM
 * library reader. Any other file is read whole and judged by its content: XML by a leading '<'
 * after blanks and a byte-order mark, Overpass JSON by an "elements" key, GeoJSON by a "features"
 * key. Which library formats a build reads is fixed by SC_OSM_PBF and SC_OSM_XML. The same list of
 * formats is repeated in the fault messages.
 */
#include "import/osm_file.h"

#include <string_view>

#include "platform/regular_file.h"

namespace {

bool ends_with(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Files above 4 GiB are refused before any reading.
constexpr uint64_t kLargestFile = uint64_t{4} << 30;

}  // namespace

const char* osm_formats_read() {
#if defined(SC_OSM_PBF) && defined(SC_OSM_XML)
  return "OpenStreetMap XML (.osm), PBF (.osm.pbf), Overpass JSON (.json) and GeoJSON (.geojson)";
#elif defined(SC_OSM_PBF)
  return "OpenStreetMap PBF (.osm.pbf), Overpass JSON (.json) and GeoJSON (.geojson)";
#else
  return "Overpass JSON (.json) and GeoJSON (.geojson)";
#endif
}

bool reads_osm_xml() {
#if defined(SC_OSM_XML)
  return true;
#else
  return false;
#endif
}

namespace {

osm_data read_xml(const std::string& path) {
  if (!reads_osm_xml())
    throw import_error(path + ": OpenStreetMap XML, which this build does not read; it reads " +
                       std::string(osm_formats_read()) +
                       " (osmium cat FILE.osm -o FILE.osm.pbf "
                       "makes a PBF of it)");
  return read_osm_library_file(path);
}

}  // namespace

osm_data read_osm_file(const std::string& path) {
  // Only ASCII letters are folded, so "X.PBF" still matches ".pbf". The unchanged path is what is
  // opened and named in messages.
  const std::string name = lower(path);
  if (ends_with(name, ".pbf")) return read_osm_library_file(path);
  if (ends_with(name, ".osm")) return read_xml(path);
  const regular_file_read file = read_regular_file(path, kLargestFile);
  if (!file.ok)
    throw import_error(path + ": cannot be read" +
                       (file.too_large       ? ": larger than 4 GiB"
                        : file.error.empty() ? ": not a regular file"
                                             : ": " + file.error));
  // By content: a JSON object naming its parts; XML starts with '<'.
  const size_t first = file.bytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (first != std::string::npos && file.bytes[first] == '<') return read_xml(path);
  // A file holding both keys counts as Overpass only when it is named .json. Otherwise "features"
  // makes it GeoJSON below.
  if (file.bytes.find("\"elements\"") != std::string::npos &&
      (ends_with(name, ".json") || file.bytes.find("\"features\"") == std::string::npos))
    return read_overpass_json(file.bytes, path);
  if (file.bytes.find("\"features\"") != std::string::npos) return read_geojson(file.bytes, path);
  throw import_error(path +
                     ": neither Overpass JSON (\"elements\") nor GeoJSON (\"features\"); "
                     "this build reads " +
                     std::string(osm_formats_read()));
}

// Test helper: the importer's fixtures, the XML beside the tests and the PBF forms the build
// made from it with osmium.
#pragma once

#include <filesystem>
#include <string>

#include "import/osm_file.h"

inline std::string fixture_xml(const std::string& name) {
  return std::string(SC_SOURCE_DIR) + "/import/testdata/" + name + ".osm";
}
inline std::string fixture_pbf(const std::string& name) {
  return std::string(SC_OSM_FIXTURES) + "/" + name + ".osm.pbf";
}
inline std::string real_extract(const std::string& name) {
  return std::string(SC_SOURCE_DIR) + "/testdata/osm/" + name;
}
inline bool reads(const char* format) {
  return std::string(osm_formats_read()).find(format) != std::string::npos;
}
// The fixture in a form this build reads: the XML, else its PBF; empty when neither.
inline std::string fixture_file(const std::string& name) {
  if (reads_osm_xml()) return fixture_xml(name);
  if (reads("PBF") && std::filesystem::exists(fixture_pbf(name))) return fixture_pbf(name);
  return {};
}

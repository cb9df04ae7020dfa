// Reading an OpenStreetMap file of any kind the importer takes: OpenStreetMap XML (.osm) and
// PBF (.osm.pbf) where the build has the OSM library, Overpass JSON (an object with
// "elements") and GeoJSON (a FeatureCollection). The kind is told by the name, then by the
// content.
#pragma once

#include <string>

#include "import/osm_data.h"

// Throws import_error naming `path` when the file cannot be read or is not OSM data.
osm_data read_osm_file(const std::string& path);

// The JSON forms from text already read; `name` is the file's name for messages.
osm_data read_overpass_json(const std::string& text, const std::string& name);
osm_data read_geojson(const std::string& text, const std::string& name);

// XML or PBF through the OSM library; throws import_error when the build has none.
osm_data read_osm_library_file(const std::string& path);

// Whether this build reads OpenStreetMap XML (the OSM library with expat).
bool reads_osm_xml();

// The formats this build reads, for the help: "OpenStreetMap XML (.osm), PBF (.osm.pbf), ...".
const char* osm_formats_read();

// OpenStreetMap XML and PBF through the OSM library, where the build found it (SC_OSM_PBF,
// SC_OSM_XML). Every node is kept, for the ways' coordinates; ways and tags as they are.
#include <string>

#include "import/osm_file.h"

#if defined(SC_OSM_PBF) || defined(SC_OSM_XML)
#if defined(SC_OSM_PBF)
#include <osmium/io/pbf_input.hpp>
#endif
#if defined(SC_OSM_XML)
#include <osmium/io/xml_input.hpp>
#endif
#include <osmium/handler.hpp>
#include <osmium/io/reader.hpp>
#include <osmium/osm/node.hpp>
#include <osmium/osm/way.hpp>
#include <osmium/visitor.hpp>

namespace {

osm_tags tags_of(const osmium::TagList& list) {
  osm_tags tags;
  for (const osmium::Tag& t : list) tags[t.key()] = t.value();
  return tags;
}

// An osmium handler: osmium::apply calls node and way for each entity read, filling the osm_data
// it refers to in file order.
struct keeper : osmium::handler::Handler {
  osm_data& data;
  explicit keeper(osm_data& d) : data(d) {}
  void node(const osmium::Node& n) {
    // Nodes without a valid location are dropped, so a way may name a node that the data then
    // lacks.
    if (!n.location().valid()) return;
    // When a node id comes twice, the later copy replaces the earlier one.
    data.nodes[n.id()] = {n.id(), n.location().lat(), n.location().lon(), tags_of(n.tags())};
  }
  void way(const osmium::Way& w) {
    osm_way way{w.id(), {}, tags_of(w.tags())};
    for (const osmium::NodeRef& r : w.nodes()) way.nodes.push_back(r.ref());
    data.ways.push_back(std::move(way));
  }
};

}  // namespace

osm_data read_osm_library_file(const std::string& path) {
  osm_data data;
  try {
    // Only nodes and ways are decoded, so relations never reach the handler.
    osmium::io::Reader reader{osmium::io::File{path},
                              osmium::osm_entity_bits::node | osmium::osm_entity_bits::way};
    keeper k{data};
    osmium::apply(reader, k);
    reader.close();
  } catch (const std::exception& e) {
    throw import_error(path + ": " + e.what());
  }
  return data;
}

#else

// Without either library flag the function still exists but always throws, so callers need no
// build checks of their own.
osm_data read_osm_library_file(const std::string& path) {
  throw import_error(path +
                     ": this build reads no OpenStreetMap XML or PBF; give the data as "
                     "Overpass JSON or GeoJSON");
}

#endif

// Overpass JSON: the raw "elements" export, nodes with "lat" and "lon", ways with "nodes".
#include <string>

#include "import/json_input.h"
#include "import/osm_file.h"

namespace {

// Tag values that are not strings are kept as their JSON text, so 100 becomes "100" and true
// becomes "true". A missing or non-object tags entry gives no tags.
osm_tags tags_of(const nlohmann::json& element) {
  osm_tags tags;
  auto it = element.find("tags");
  if (it == element.end() || !it->is_object()) return tags;
  for (const auto& [key, value] : it->items())
    tags[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return tags;
}

}  // namespace

osm_data read_overpass_json(const std::string& text, const std::string& name) {
  const nlohmann::json doc = parse_json_input(text, name);
  auto elements = doc.find("elements");
  // The document must be an object holding an "elements" array. Anything else, a GeoJSON document
  // included, gets this message.
  if (!doc.is_object() || elements == doc.end() || !elements->is_array())
    throw import_error(name + ": no \"elements\" array: not an Overpass JSON export");
  osm_data data;
  size_t index = 0;
  for (const nlohmann::json& e : *elements) {
    const std::string where = name + ": element " + std::to_string(index++);
    // Every element, relations included, needs a type key and a whole-number id. The index in
    // messages counts from 0 over all elements.
    if (!e.is_object() || !e.contains("type") || !e.contains("id") || !e["id"].is_number_integer())
      throw import_error(where + ": an element without a type and a whole-number id");
    // A type that is not a string becomes empty, and the element is then skipped like a relation.
    const std::string type = e["type"].is_string() ? e["type"].get<std::string>() : "";
    const int64_t id = e["id"].get<int64_t>();
    if (type == "node") {
      if (!e.contains("lat") || !e.contains("lon") || !e["lat"].is_number() ||
          !e["lon"].is_number())
        throw import_error(where + ": node " + std::to_string(id) + " without lat and lon");
      // A later node with the same id replaces an earlier one, including a node made earlier from
      // a way's geometry.
      data.nodes[id] = {id, e["lat"].get<double>(), e["lon"].get<double>(), tags_of(e)};
    } else if (type == "way") {
      osm_way way{id, {}, tags_of(e)};
      // Entries of "nodes" that are not whole numbers are dropped, so ids and geometry pair up by
      // the index of the ids kept.
      if (auto nodes = e.find("nodes"); nodes != e.end() && nodes->is_array())
        for (const nlohmann::json& n : *nodes)
          if (n.is_number_integer()) way.nodes.push_back(n.get<int64_t>());
      // "out geom" puts each node's coordinates beside its id.
      if (auto geometry = e.find("geometry"); geometry != e.end() && geometry->is_array())
        for (size_t i = 0; i < geometry->size() && i < way.nodes.size(); ++i) {
          const nlohmann::json& g = (*geometry)[i];
          // A coordinate from a way's geometry never replaces a node already read, so that node
          // keeps its own tags.
          if (g.is_object() && g.contains("lat") && g.contains("lon") &&
              !data.nodes.count(way.nodes[i]))
            data.nodes[way.nodes[i]] = {
                way.nodes[i], g["lat"].get<double>(), g["lon"].get<double>(), {}};
        }
      data.ways.push_back(std::move(way));
    }
    // Relations and areas carry nothing the importer takes.
  }
  return data;
}

// GeoJSON as overpass turbo exports it: LineString features for the ways, Point features for
// the nodes, each with the element's tags as properties and "@id" ("way/123", "node/45").
// The ways carry coordinates, not node ids: ways that meet share their end coordinates, so one
// coordinate is one node.
#include <map>
#include <string>
#include <utility>

#include "import/json_input.h"
#include "import/osm_file.h"

namespace {

struct coordinate_nodes {
  osm_data& data;
  std::map<std::pair<double, double>, int64_t> by_place;
  int64_t next_made = -1;  // nodes the file has no id for get negative ones

  int64_t at(double lon, double lat, int64_t id = 0) {
    auto [it, added] = by_place.try_emplace({lon, lat}, id != 0 ? id : next_made);
    if (added) {
      if (id == 0) --next_made;
      data.nodes[it->second] = {it->second, lat, lon, {}};
    }
    return it->second;
  }
};

// "way/123" gives 123 when `kind` is "way".
int64_t id_of(const nlohmann::json& properties, const std::string& kind) {
  for (const char* key : {"@id", "id"}) {
    auto it = properties.find(key);
    if (it == properties.end()) continue;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (!it->is_string()) continue;
    const std::string text = it->get<std::string>();
    if (text.rfind(kind + "/", 0) != 0) continue;
    try {
      return std::stoll(text.substr(kind.size() + 1));
    } catch (const std::exception&) {
    }
  }
  return 0;
}

osm_tags tags_of(const nlohmann::json& properties) {
  osm_tags tags;
  for (const auto& [key, value] : properties.items()) {
    if (key.empty() || key[0] == '@' || key == "id") continue;
    if (value.is_string())
      tags[key] = value.get<std::string>();
    else if (value.is_number() || value.is_boolean())
      tags[key] = value.dump();
  }
  return tags;
}

bool is_position(const nlohmann::json& p) {
  return p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number();
}

}  // namespace

osm_data read_geojson(const std::string& text, const std::string& name) {
  const nlohmann::json doc = parse_json_input(text, name);
  auto features = doc.find("features");
  if (!doc.is_object() || features == doc.end() || !features->is_array())
    throw import_error(name + ": no \"features\" array: not a GeoJSON FeatureCollection");
  osm_data data;
  coordinate_nodes nodes{data, {}, -1};
  // Points first, so that a line through a node's place takes the node's own id and tags.
  for (int pass = 0; pass < 2; ++pass) {
    size_t index = 0;
    for (const nlohmann::json& f : *features) {
      const std::string where = name + ": feature " + std::to_string(index++);
      if (!f.is_object()) throw import_error(where + ": not an object");
      const nlohmann::json properties = f.contains("properties") && f["properties"].is_object()
                                            ? f["properties"]
                                            : nlohmann::json::object();
      auto geometry = f.find("geometry");
      if (geometry == f.end() || !geometry->is_object()) continue;
      const std::string type = geometry->contains("type") && (*geometry)["type"].is_string()
                                   ? (*geometry)["type"].get<std::string>()
                                   : "";
      const nlohmann::json& c =
          geometry->contains("coordinates") ? (*geometry)["coordinates"] : nlohmann::json();
      if (pass == 0 && type == "Point") {
        if (!is_position(c)) throw import_error(where + ": a Point without a position");
        const int64_t id =
            nodes.at(c[0].get<double>(), c[1].get<double>(), id_of(properties, "node"));
        data.nodes[id].tags = tags_of(properties);
      } else if (pass == 1 && (type == "LineString" || type == "MultiLineString")) {
        const nlohmann::json lines = type == "LineString" ? nlohmann::json::array({c}) : c;
        for (const nlohmann::json& line : lines) {
          osm_way way{id_of(properties, "way"), {}, tags_of(properties)};
          if (!line.is_array()) throw import_error(where + ": a line without positions");
          for (const nlohmann::json& p : line) {
            if (!is_position(p)) throw import_error(where + ": a position that is not [lon, lat]");
            way.nodes.push_back(nodes.at(p[0].get<double>(), p[1].get<double>()));
          }
          data.ways.push_back(std::move(way));
        }
      }
    }
  }
  return data;
}

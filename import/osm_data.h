// OpenStreetMap data as the importer keeps it, whatever file it came from: nodes with their
// coordinates and tags, ways as lists of node ids with their tags.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

using osm_tags = std::map<std::string, std::string>;

struct osm_node {
  int64_t id = 0;
  double lat = 0, lon = 0;
  osm_tags tags;
};

struct osm_way {
  int64_t id = 0;
  std::vector<int64_t> nodes;
  osm_tags tags;
};

struct osm_data {
  std::unordered_map<int64_t, osm_node> nodes;
  std::vector<osm_way> ways;

  const osm_node* node(int64_t id) const {
    auto it = nodes.find(id);
    return it == nodes.end() ? nullptr : &it->second;
  }
};

// The value of `key` in `tags`, or an empty text.
inline const std::string& tag(const osm_tags& tags, const std::string& key) {
  static const std::string none;
  auto it = tags.find(key);
  return it == tags.end() ? none : it->second;
}

// A file that cannot be imported: the message names the file and, where known, the place in it
// and the value.
struct import_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

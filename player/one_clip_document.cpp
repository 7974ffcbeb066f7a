#include "player/one_clip_document.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "player/file_link.h"

namespace tovix::player {

std::string oneClipDocument(const std::filesystem::path& file, double seconds, bool voiced) {
  const auto link = fileLink(file);
  if (!link || !std::isfinite(seconds)) return {};
  using Json = nlohmann::ordered_json;
  const Json edge = {
      {"id", "clip"},      {"source", "clip"},
      {"target", "clip"},  {"isLoop", true},
      {"duration", seconds}, {"videos", {{"hevc", *link}}},
      {"hasAudio", voiced},
  };
  const Json graph = {
      {"runtimeGraphSchemaVersion", 1}, {"initialNode", "clip"},
      {"nodes", Json::array({{{"id", "clip"}}})}, {"edges", Json::array({edge})},
      {"inputs", Json::array()},
  };
  const Json document = {
      {"deliverySchemaVersion", 1},
      {"playerContract", 1},
      {"requires", Json::array()},
      {"runtimeGraph", graph},
  };
  try {
    return document.dump();
  } catch (const nlohmann::json::exception&) {
    return {};
  }
}

}  // namespace tovix::player

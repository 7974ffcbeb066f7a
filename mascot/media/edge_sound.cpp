#include "mascot/media/edge_sound.h"

#include <nlohmann/json.hpp>

#include "mascot/media/config_json.h"

namespace tovix::mascot {

EdgeSound EdgeSound::decode(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader reader(json, codingPath);
  return {reader.string("url"), reader.boolean("loop"), reader.number("volume")};
}

nlohmann::json EdgeSound::encode() const {
  nlohmann::json json = nlohmann::json::object();
  config_json::putOptional(json, "url", url);
  config_json::putOptional(json, "loop", loop);
  config_json::putOptional(json, "volume", volume);
  return json;
}

}  // namespace tovix::mascot

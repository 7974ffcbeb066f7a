#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "mascot/media/tovix_animation_config.h"
#include "mascot/store/mascot_delivery_response.h"
#include "platform/json_reader.h"

// Reading helpers shared by the web service's mascot config records.
namespace tovix::mascot::response_json {

// A JSON integer that must be there and not null.
inline std::int64_t requiredInteger(const platform::JsonObjectReader& reader, std::string_view key) {
  reader.required(key, "an integer");
  return *reader.integer(key);
}

// The config a response installs: its delivery's graph wins over an embedded config.
inline std::optional<TovixAnimationConfig> playableConfig(const std::optional<MascotDeliveryResponse>& delivery,
                                                          const std::optional<TovixAnimationConfig>& config) {
  if (delivery) return delivery->runtimeGraph;
  return config;
}

}  // namespace tovix::mascot::response_json

#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "mascot/media/mascot_json_value.h"
#include "mascot/media/tovix_animation_config.h"

namespace tovix::mascot {

// A delivery document as the web service sent it under "delivery": the keys
// the store reads, and the whole object kept raw beside them.
struct MascotDeliveryResponse {
  std::int64_t deliverySchemaVersion = 0;
  std::string target;
  std::string mode;
  // The animation config of the document's "runtimeGraph".
  TovixAnimationConfig runtimeGraph;
  // The complete object, every key as received.
  MascotJSONValue raw;

  // Throws platform::DecodingError on the first key that fails.
  static MascotDeliveryResponse fromJson(const nlohmann::json& json, const std::string& codingPath = {});
};

}  // namespace tovix::mascot

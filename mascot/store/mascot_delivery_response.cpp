#include "mascot/store/mascot_delivery_response.h"

#include <nlohmann/json.hpp>

#include "mascot/store/response_json.h"

namespace tovix::mascot {

namespace {

using response_json::requiredInteger;

// The graph's own keys, then the config's fields read from the same object.
TovixAnimationConfig decodeRuntimeGraph(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader reader(json, codingPath);
  requiredInteger(reader, "runtimeGraphSchemaVersion");
  reader.string("target");
  return TovixAnimationConfig::fromJson(json, codingPath);
}

}  // namespace

MascotDeliveryResponse MascotDeliveryResponse::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader reader(json, codingPath);
  MascotDeliveryResponse response;
  response.deliverySchemaVersion = requiredInteger(reader, "deliverySchemaVersion");
  response.target = reader.requiredString("target");
  response.mode = reader.requiredString("mode");
  response.runtimeGraph =
      decodeRuntimeGraph(reader.required("runtimeGraph", "an object"), reader.codingPath("runtimeGraph"));
  response.raw = MascotJSONValue::fromJson(json);
  return response;
}

}  // namespace tovix::mascot

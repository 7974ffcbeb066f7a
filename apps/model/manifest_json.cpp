#include "apps/model/manifest_json.h"

namespace tovix::apps::manifest_json {

bool requiredBoolean(const platform::JsonObjectReader& read, std::string_view key) {
  const nlohmann::json& value = read.required(key, "a Boolean");
  if (!value.is_boolean()) read.throwTypeMismatch(key, "a Boolean", value);
  return value.get<bool>();
}

const nlohmann::json& requiredArray(const platform::JsonObjectReader& read, std::string_view key) {
  const nlohmann::json& value = read.required(key, "an array");
  if (!value.is_array()) read.throwTypeMismatch(key, "an array", value);
  return value;
}

const nlohmann::json& requiredObject(const platform::JsonObjectReader& read, std::string_view key) {
  const nlohmann::json& value = read.required(key, "an object");
  if (!value.is_object()) read.throwTypeMismatch(key, "an object", value);
  return value;
}

}  // namespace tovix::apps::manifest_json

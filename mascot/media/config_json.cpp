#include "mascot/media/config_json.h"

namespace tovix::mascot::config_json {

double requiredNumber(const platform::JsonObjectReader& reader, std::string_view key) {
  const nlohmann::json& value = reader.required(key, "a number");
  if (!value.is_number()) reader.throwTypeMismatch(key, "a number", value);
  return value.get<double>();
}

bool requiredBool(const platform::JsonObjectReader& reader, std::string_view key) {
  const nlohmann::json& value = reader.required(key, "a Boolean");
  if (!value.is_boolean()) reader.throwTypeMismatch(key, "a Boolean", value);
  return value.get<bool>();
}

}  // namespace tovix::mascot::config_json

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "agents/any_codable.h"

namespace tovix::agents {

// Writes a record's optional field under `key` when it is present; an absent
// field is left out, never written as null.
template <class T>
void putIfPresent(nlohmann::ordered_json& json, std::string_view key, const std::optional<T>& value) {
  if (value) json[std::string(key)] = *value;
}

// The same for a map of JSON values; throws platform::EncodingError for a
// value JSON cannot hold.
inline void putIfPresent(nlohmann::ordered_json& json, std::string_view key,
                         const std::optional<AnyCodable::Map>& value) {
  if (value) json[std::string(key)] = nlohmann::ordered_json(toJson(*value));
}

}  // namespace tovix::agents

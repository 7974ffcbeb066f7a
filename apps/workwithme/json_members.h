#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json_reader.h"
#include "platform/uuid.h"

namespace tovix::apps {

// The enumeration value a required string member names; `parse` maps a text
// to an optional value. A missing member or an unknown text throws
// platform::DecodingError.
template <class Parse>
auto requiredRawValue(const platform::JsonObjectReader& reader, std::string_view key, Parse parse) {
  const std::string text = reader.requiredString(key);
  auto value = parse(text);
  if (!value) {
    throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, reader.codingPath(key),
                                  "Cannot initialize from invalid raw value " + text);
  }
  return *value;
}

// Required members of one kind; missing, null or of another kind throws
// platform::DecodingError.
inline const nlohmann::json& requiredArray(const platform::JsonObjectReader& reader, std::string_view key) {
  const nlohmann::json& value = reader.required(key, "an array");
  if (!value.is_array()) reader.throwTypeMismatch(key, "an array", value);
  return value;
}
inline double requiredNumber(const platform::JsonObjectReader& reader, std::string_view key) {
  reader.required(key, "a number");
  return *reader.number(key);
}
inline std::int64_t requiredInteger(const platform::JsonObjectReader& reader, std::string_view key) {
  reader.required(key, "an integer");
  return *reader.integer(key);
}

// A required UUID in its canonical text form; throws platform::DecodingError.
inline platform::Uuid requiredUuid(const platform::JsonObjectReader& reader, std::string_view key) {
  return requiredRawValue(reader, key, [](std::string_view text) { return platform::Uuid::parse(text); });
}

}  // namespace tovix::apps

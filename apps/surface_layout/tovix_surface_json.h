#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/enum_names.h"
#include "platform/json_reader.h"

namespace tovix::apps {

// Reads of the surface records' JSON: a missing or null member is absent, a
// member of another type or a text outside an enumeration's names throws
// platform::DecodingError and fails the whole record.

// The member as a number, written with or without a fraction.
std::optional<double> optionalJsonNumber(const platform::JsonObjectReader& reader, std::string_view key);

// The member as a JSON object, copied.
std::optional<nlohmann::json> optionalJsonObject(const platform::JsonObjectReader& reader, std::string_view key);

[[noreturn]] void throwUnknownEnumText(std::string codingPath, std::string_view typeName, std::string_view text);

template <class E, std::size_t N>
E decodeEnumText(const platform::EnumNames<E, N>& names, std::string_view typeName, const std::string& text,
                 const std::string& codingPath) {
  if (const auto value = names.parse(text)) return *value;
  throwUnknownEnumText(codingPath, typeName, text);
}

template <class E, std::size_t N>
std::optional<E> optionalJsonEnum(const platform::JsonObjectReader& reader, std::string_view key,
                                  const platform::EnumNames<E, N>& names, std::string_view typeName) {
  const auto text = reader.string(key);
  if (!text) return std::nullopt;
  return decodeEnumText(names, typeName, *text, reader.codingPath(key));
}

template <class E, std::size_t N>
E requiredJsonEnum(const platform::JsonObjectReader& reader, std::string_view key,
                   const platform::EnumNames<E, N>& names, std::string_view typeName) {
  return decodeEnumText(names, typeName, reader.requiredString(key), reader.codingPath(key));
}

// The member as a reader over its object, or nothing when it is absent.
std::optional<platform::JsonObjectReader> optionalJsonReader(const platform::JsonObjectReader& reader,
                                                             std::string_view key);

template <class E, std::size_t N>
void putEnumIfPresent(nlohmann::json& object, std::string_view key, const std::optional<E>& value,
                      const platform::EnumNames<E, N>& names) {
  if (value) object[std::string(key)] = names.name(*value);
}

// Writes `value` under `key` when present.
template <class T>
void putIfPresent(nlohmann::json& object, std::string_view key, const std::optional<T>& value) {
  if (value) object[std::string(key)] = *value;
}

}  // namespace tovix::apps

#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json_reader.h"

// Strict reading and writing helpers shared by the records of an animation
// configuration: a wrong JSON type fails, null counts as absent, and absent
// optional fields are never written.
namespace tovix::mascot::config_json {

double requiredNumber(const platform::JsonObjectReader& reader, std::string_view key);
bool requiredBool(const platform::JsonObjectReader& reader, std::string_view key);

// A list member read element by element with `decode(json, codingPath)`; an
// element that fails fails the whole list.
template <class T, class Decode>
std::optional<std::vector<T>> optionalList(const platform::JsonObjectReader& reader, std::string_view key,
                                           Decode&& decode) {
  const nlohmann::json* member = reader.find(key);
  if (!member) return std::nullopt;
  if (!member->is_array()) reader.throwTypeMismatch(key, "an array", *member);
  std::vector<T> values;
  values.reserve(member->size());
  for (std::size_t i = 0; i < member->size(); ++i) {
    values.push_back(decode((*member)[i], platform::codingPathAppending(reader.codingPath(key), i)));
  }
  return values;
}

template <class T, class Decode>
std::vector<T> requiredList(const platform::JsonObjectReader& reader, std::string_view key, Decode&& decode) {
  reader.required(key, "an array");
  return *optionalList<T>(reader, key, std::forward<Decode>(decode));
}

// A nested record member read with `T::decode(json, codingPath)`.
template <class T>
std::optional<T> optionalRecord(const platform::JsonObjectReader& reader, std::string_view key) {
  const nlohmann::json* member = reader.find(key);
  if (!member) return std::nullopt;
  return T::decode(*member, reader.codingPath(key));
}

template <class T>
void putOptional(nlohmann::json& object, const char* key, const std::optional<T>& value) {
  if (value) object[key] = *value;
}

template <class T>
void putOptionalRecord(nlohmann::json& object, const char* key, const std::optional<T>& value) {
  if (value) object[key] = value->encode();
}

template <class T>
nlohmann::json encodeList(const std::vector<T>& values) {
  nlohmann::json array = nlohmann::json::array();
  for (const auto& value : values) array.push_back(value.encode());
  return array;
}

}  // namespace tovix::mascot::config_json

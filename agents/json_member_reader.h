#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "agents/any_codable.h"
#include "platform/enum_names.h"
#include "platform/json_reader.h"

namespace tovix::agents {

// Reads of the members of agent request bodies that go beyond the typed reads
// of platform::JsonObjectReader, with its rules: a missing or null member is
// absent, and a member of the wrong type throws platform::DecodingError naming
// its key.

// Parses a whole request body as strict JSON, refusing nesting deeper than
// platform::kMaxJsonDepth. Throws DecodingError (dataCorrupted) when the text
// is not such JSON.
nlohmann::json parseJsonBody(std::string_view body);

// The member as a map when it is a JSON object; another type throws.
std::optional<AnyCodable::Map> readMap(const platform::JsonObjectReader& read, std::string_view key);

// A member that may take any shape: an object is kept as it is, any other
// value becomes the object whose one member `scalarName` holds it. Never
// throws.
std::optional<AnyCodable::Map> decodeFlexibleObject(const platform::JsonObjectReader& read, std::string_view key,
                                                    std::string_view scalarName);

// The member as a list of records: an array whose every element is an object,
// each read by `decode(element, codingPath)`, which throws on a bad element.
template <class Decode>
auto readObjectList(const platform::JsonObjectReader& read, std::string_view key, Decode decode)
    -> std::optional<std::vector<std::invoke_result_t<Decode, const nlohmann::json&, std::string>>> {
  const nlohmann::json* array = read.array(key);
  if (array == nullptr) return std::nullopt;
  std::vector<std::invoke_result_t<Decode, const nlohmann::json&, std::string>> list;
  list.reserve(array->size());
  for (std::size_t i = 0; i < array->size(); ++i)
    list.push_back(decode((*array)[i], platform::codingPathAppending(read.codingPath(key), i)));
  return list;
}

// Throws DecodingError (keyNotFound) when a required member read as absent.
[[noreturn]] void throwMissingMember(const platform::JsonObjectReader& read, std::string_view key);

// The value read from a required member, which must be present and not null.
template <class T>
T requiredMember(const platform::JsonObjectReader& read, std::string_view key, std::optional<T> value) {
  if (!value) throwMissingMember(read, key);
  return std::move(*value);
}

// Throws DecodingError (dataCorrupted) for text that names no known case.
[[noreturn]] void throwUnknownCase(const platform::JsonObjectReader& read, std::string_view key);

// A required string member that must be, exactly, one of the texts of `names`.
template <class Enum, std::size_t N>
Enum requiredCase(const platform::JsonObjectReader& read, std::string_view key,
                  const platform::EnumNames<Enum, N>& names) {
  if (const auto value = names.parse(read.requiredString(key))) return *value;
  throwUnknownCase(read, key);
}

}  // namespace tovix::agents

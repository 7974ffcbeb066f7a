#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/enum_names.h"
#include "platform/json_reader.h"

// Reading and writing the members of records kept as JSON objects, with the
// rules of JsonObjectReader: a missing or null member is absent, a member of
// another type throws DecodingError naming its path, an optional member that
// is absent is left out when written, never written as null.
//
// A member's C++ type says how it is read and written:
//   bool, std::int64_t, double, std::string    the JSON scalar of that kind
//   std::vector<T>, std::map<std::string, T>   an array, an object of T
//   a record with static fromJson(json, path)  an object read by fromJson
//     and toJson() const                       and written by toJson
//   a type with static parse(text) -> optional a string; text parse refuses
//                                              throws (dataCorrupted)
//   nlohmann::json                             an object, kept as it is
//   JsonObjectReader                           an object, read in place
//   another type                               by its from_json and to_json
// A type may instead be written by a free toJson(value) found next to it.
namespace tovix::platform {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
concept JsonRecord = requires(const nlohmann::json& json, const std::string& path) {
  { T::fromJson(json, path) } -> std::convertible_to<T>;
};

template <class T>
concept ParsedFromText = requires(std::string_view text) {
  { T::parse(text) } -> std::convertible_to<std::optional<T>>;
};

// Throws DecodingError (dataCorrupted) for text that names no value of the
// type being read.
[[noreturn]] void throwUnknownText(std::string codingPath, std::string_view text);

// "a string", "an array", ... for the JSON form of T, in messages.
template <class T>
constexpr std::string_view jsonKindOf() {
  if constexpr (std::same_as<T, bool>) return "a Boolean";
  else if constexpr (std::same_as<T, std::int64_t>) return "a 64-bit integer";
  else if constexpr (std::same_as<T, double>) return "a number";
  else if constexpr (std::same_as<T, std::string> || ParsedFromText<T>) return "a string";
  else if constexpr (IsVector<T>::value) return "an array";
  else return "an object";
}

// `value` read as T; `codingPath` names where it sits.
template <class T>
T readJsonValue(const nlohmann::json& value, const std::string& codingPath) {
  if constexpr (std::same_as<T, nlohmann::json>) {
    if (!value.is_object()) throwTypeMismatch(codingPath, jsonKindOf<T>(), value);
    return value;
  } else if constexpr (std::same_as<T, JsonObjectReader>) {
    return JsonObjectReader(value, codingPath);
  } else if constexpr (JsonRecord<T>) {
    return T::fromJson(value, codingPath);
  } else if constexpr (std::same_as<T, std::int64_t>) {
    const auto number = jsonInteger(value);
    if (!number) throwTypeMismatch(codingPath, jsonKindOf<T>(), value);
    return *number;
  } else if constexpr (std::same_as<T, bool>) {
    if (!value.is_boolean()) throwTypeMismatch(codingPath, jsonKindOf<T>(), value);
    return value.get<bool>();
  } else if constexpr (std::same_as<T, double>) {
    if (!value.is_number()) throwTypeMismatch(codingPath, jsonKindOf<T>(), value);
    return value.get<double>();
  } else if constexpr (std::same_as<T, std::string>) {
    if (!value.is_string()) throwTypeMismatch(codingPath, jsonKindOf<T>(), value);
    return value.get_ref<const std::string&>();
  } else if constexpr (ParsedFromText<T>) {
    const auto& text = readJsonValue<std::string>(value, codingPath);
    if (auto parsed = T::parse(text)) return *std::move(parsed);
    throwUnknownText(codingPath, text);
  } else if constexpr (IsVector<T>::value) {
    if (!value.is_array()) throwTypeMismatch(codingPath, jsonKindOf<T>(), value);
    T list;
    list.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
      list.push_back(readJsonValue<typename T::value_type>(value[i], codingPathAppending(codingPath, i)));
    return list;
  } else if constexpr (IsStringMap<T>::value) {
    if (!value.is_object()) throwTypeMismatch(codingPath, jsonKindOf<T>(), value);
    T map;
    for (const auto& [key, member] : value.items())
      map.emplace(key, readJsonValue<typename T::mapped_type>(member, codingPathAppending(codingPath, key)));
    return map;
  } else {
    return value.get<T>();
  }
}

// A member that may be absent.
template <class T>
std::optional<T> optionalMember(const JsonObjectReader& reader, std::string_view key) {
  const nlohmann::json* member = reader.find(key);
  if (member == nullptr) return std::nullopt;
  return readJsonValue<T>(*member, reader.codingPath(key));
}

// A member that may be absent, read as `absent` then.
template <class T>
T memberOr(const JsonObjectReader& reader, std::string_view key, T absent) {
  const nlohmann::json* member = reader.find(key);
  if (member == nullptr) return absent;
  return readJsonValue<T>(*member, reader.codingPath(key));
}

// A member that must be there: missing throws keyNotFound, null valueNotFound.
template <class T>
T requiredMember(const JsonObjectReader& reader, std::string_view key) {
  return readJsonValue<T>(reader.required(key, jsonKindOf<T>()), reader.codingPath(key));
}

// A string member read by `parse(text) -> std::optional<T>`; text it refuses
// throws DecodingError (dataCorrupted).
template <class Parse>
auto requiredParsed(const JsonObjectReader& reader, std::string_view key, Parse parse) {
  const std::string text = reader.requiredString(key);
  auto value = parse(text);
  if (!value) throwUnknownText(reader.codingPath(key), text);
  return *std::move(value);
}

// The enumeration value a string member names by `names`; other text throws
// DecodingError (dataCorrupted).
template <class E, std::size_t N>
E parseCase(const EnumNames<E, N>& names, const std::string& text, const std::string& codingPath) {
  if (const auto value = names.parse(text)) return *value;
  throwUnknownText(codingPath, text);
}

template <class E, std::size_t N>
std::optional<E> optionalCase(const JsonObjectReader& reader, std::string_view key, const EnumNames<E, N>& names) {
  const auto text = reader.string(key);
  if (!text) return std::nullopt;
  return parseCase(names, *text, reader.codingPath(key));
}

template <class E, std::size_t N>
E requiredCase(const JsonObjectReader& reader, std::string_view key, const EnumNames<E, N>& names) {
  return parseCase(names, reader.requiredString(key), reader.codingPath(key));
}

// `value` as JSON of kind Json (nlohmann::json or nlohmann::ordered_json).
template <class Json = nlohmann::json, class T>
Json toJsonValue(const T& value) {
  if constexpr (requires { value.toJson(); }) {
    return Json(value.toJson());
  } else if constexpr (requires { toJson(value); }) {
    return Json(toJson(value));
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& element : value) array.push_back(toJsonValue<Json>(element));
    return array;
  } else if constexpr (IsStringMap<T>::value) {
    Json object = Json::object();
    for (const auto& [key, element] : value) object[key] = toJsonValue<Json>(element);
    return object;
  } else {
    return Json(value);
  }
}

// Writes `value` under `key`; an absent optional is left out.
template <class Json, class T>
void putMember(Json& json, std::string_view key, const T& value) {
  if constexpr (IsOptional<T>::value) {
    if (value) json[std::string(key)] = toJsonValue<Json>(*value);
  } else {
    json[std::string(key)] = toJsonValue<Json>(value);
  }
}

// Writes the text of an enumeration value; an absent one is left out.
template <class Json, class E, std::size_t N>
void putCase(Json& json, std::string_view key, const std::optional<E>& value, const EnumNames<E, N>& names) {
  if (value) json[std::string(key)] = names.name(*value);
}

// One member of a record's member table: the key and the field it holds. An
// optional field is an optional member, any other field a required one.
template <class Record, class T>
struct JsonMember {
  constexpr JsonMember(std::string_view key, T Record::*field) : key(key), field(field) {}
  std::string_view key;
  T Record::*field;
};

// A record read from, and written to, its table of members, a std::tuple of
// JsonMember, so that each key is spelled once for both ways.
template <class Record, class... T>
Record readJsonMembers(const nlohmann::json& json, const std::string& codingPath,
                       const std::tuple<JsonMember<Record, T>...>& members) {
  const JsonObjectReader reader(json, codingPath);
  Record record{};
  std::apply(
      [&](const auto&... member) {
        ((record.*member.field = [&]<class Field>(const JsonMember<Record, Field>& m) -> Field {
           if constexpr (IsOptional<Field>::value) return optionalMember<typename Field::value_type>(reader, m.key);
           else return requiredMember<Field>(reader, m.key);
         }(member)),
         ...);
      },
      members);
  return record;
}

template <class Json, class Record, class... T>
void putJsonMembers(Json& json, const Record& record, const std::tuple<JsonMember<Record, T>...>& members) {
  std::apply([&](const auto&... member) { (putMember(json, member.key, record.*member.field), ...); }, members);
}

template <class Json = nlohmann::json, class Record, class... T>
Json writeJsonMembers(const Record& record, const std::tuple<JsonMember<Record, T>...>& members) {
  Json json = Json::object();
  putJsonMembers(json, record, members);
  return json;
}

}  // namespace tovix::platform

#pragma once

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "agents/json_member_reader.h"
#include "platform/enum_names.h"
#include "platform/json_reader.h"

// The member reads and writes the manifest's records share, beyond those of
// platform::JsonObjectReader: required members of every type, with "missing"
// and "null" told apart, and lists and maps of records.
namespace tovix::apps::manifest_json {

bool requiredBoolean(const platform::JsonObjectReader& read, std::string_view key);
const nlohmann::json& requiredArray(const platform::JsonObjectReader& read, std::string_view key);
const nlohmann::json& requiredObject(const platform::JsonObjectReader& read, std::string_view key);

// An optional member that must be one of the texts of `names` when present.
template <class Enum, std::size_t N>
std::optional<Enum> optionalCase(const platform::JsonObjectReader& read, std::string_view key,
                                 const platform::EnumNames<Enum, N>& names) {
  const auto text = read.string(key);
  if (!text) return std::nullopt;
  if (const auto value = names.parse(*text)) return value;
  agents::throwUnknownCase(read, key);
}

// Each element of a JSON array read by Record::fromJson with its own path.
template <class Record>
std::vector<Record> recordList(const nlohmann::json& array, const std::string& codingPath) {
  std::vector<Record> records;
  records.reserve(array.size());
  for (std::size_t i = 0; i < array.size(); ++i)
    records.push_back(Record::fromJson(array[i], platform::codingPathAppending(codingPath, i)));
  return records;
}

// Each member of a JSON object read by Record::fromJson, keyed by its name.
template <class Record>
std::map<std::string, Record> recordMap(const nlohmann::json& object, const std::string& codingPath) {
  std::map<std::string, Record> records;
  for (const auto& [name, value] : object.items())
    records.emplace(name, Record::fromJson(value, platform::codingPathAppending(codingPath, name)));
  return records;
}

template <class Record>
nlohmann::ordered_json recordListJson(const std::vector<Record>& records) {
  auto json = nlohmann::ordered_json::array();
  for (const auto& record : records) json.push_back(record.toJson());
  return json;
}

template <class Record>
nlohmann::ordered_json recordMapJson(const std::map<std::string, Record>& records) {
  auto json = nlohmann::ordered_json::object();
  for (const auto& [name, record] : records) json[name] = record.toJson();
  return json;
}

}  // namespace tovix::apps::manifest_json

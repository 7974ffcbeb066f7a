#include "platform/json_reader.h"

#include <limits>

namespace tovix::platform {

namespace {

std::string describe(const std::string& codingPath, const std::string& description) {
  return codingPath.empty() ? description : codingPath + ": " + description;
}

std::string mismatchDescription(std::string_view expected, const nlohmann::json& found) {
  std::string text = "Expected ";
  text += expected;
  text += " but found ";
  text += found.is_number_unsigned() && !jsonInteger(found) ? "an integer beyond the signed 64-bit range"
                                                            : describeJsonKind(found);
  text += " instead.";
  return text;
}

}  // namespace

DecodingError::DecodingError(Kind kind, std::string codingPath, std::string description)
    : std::runtime_error(describe(codingPath, description)),
      kind_(kind),
      codingPath_(std::move(codingPath)),
      description_(std::move(description)) {}

EncodingError::EncodingError(std::string codingPath, std::string description)
    : std::runtime_error(describe(codingPath, description)),
      codingPath_(std::move(codingPath)),
      description_(std::move(description)) {}

std::string_view describeJsonKind(const nlohmann::json& value) {
  using Type = nlohmann::json::value_t;
  switch (value.type()) {
    case Type::null: return "null";
    case Type::boolean: return "a Boolean";
    case Type::number_integer:
    case Type::number_unsigned: return "an integer";
    case Type::number_float: return "a number";
    case Type::string: return "a string";
    case Type::array: return "an array";
    case Type::object: return "an object";
    case Type::binary: return "binary data";
    case Type::discarded: return "a discarded value";
  }
  return "an unknown value";
}

std::string codingPathAppending(std::string_view path, std::string_view key) {
  std::string result(path);
  if (!result.empty()) result += '.';
  result += key;
  return result;
}

std::string codingPathAppending(std::string_view path, std::size_t index) {
  std::string result(path);
  result += '[';
  result += std::to_string(index);
  result += ']';
  return result;
}

void throwTypeMismatch(std::string codingPath, std::string_view expected, const nlohmann::json& found) {
  throw DecodingError(DecodingError::Kind::typeMismatch, std::move(codingPath), mismatchDescription(expected, found));
}

std::optional<std::int64_t> jsonInteger(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get_ref<const nlohmann::json::number_unsigned_t&>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value.is_number_integer()) return value.get_ref<const nlohmann::json::number_integer_t&>();
  return std::nullopt;
}

JsonObjectReader::JsonObjectReader(const nlohmann::json& value, std::string codingPath)
    : object_(value), codingPath_(std::move(codingPath)) {
  if (!value.is_object()) platform::throwTypeMismatch(codingPath_, "an object", value);
}

const nlohmann::json* JsonObjectReader::find(std::string_view key) const {
  const auto it = object_.find(key);
  if (it == object_.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<std::string> JsonObjectReader::string(std::string_view key) const {
  const nlohmann::json* value = find(key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) throwTypeMismatch(key, "a string", *value);
  return value->get_ref<const std::string&>();
}

std::optional<bool> JsonObjectReader::boolean(std::string_view key) const {
  const nlohmann::json* value = find(key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_boolean()) throwTypeMismatch(key, "a Boolean", *value);
  return value->get<bool>();
}

std::optional<std::int64_t> JsonObjectReader::integer(std::string_view key) const {
  const nlohmann::json* value = find(key);
  if (value == nullptr) return std::nullopt;
  const auto number = jsonInteger(*value);
  if (!number) throwTypeMismatch(key, "a 64-bit integer", *value);
  return number;
}

std::optional<double> JsonObjectReader::number(std::string_view key) const {
  const nlohmann::json* value = find(key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_number()) throwTypeMismatch(key, "a number", *value);
  return value->get<double>();
}

std::optional<std::vector<std::string>> JsonObjectReader::stringList(std::string_view key) const {
  const nlohmann::json* value = array(key);
  if (value == nullptr) return std::nullopt;
  std::vector<std::string> list;
  list.reserve(value->size());
  for (std::size_t i = 0; i < value->size(); ++i) {
    const nlohmann::json& element = (*value)[i];
    if (!element.is_string()) platform::throwTypeMismatch(codingPathAppending(codingPath(key), i), "a string", element);
    list.push_back(element.get_ref<const std::string&>());
  }
  return list;
}

const nlohmann::json* JsonObjectReader::object(std::string_view key) const {
  const nlohmann::json* value = find(key);
  if (value != nullptr && !value->is_object()) throwTypeMismatch(key, "an object", *value);
  return value;
}

const nlohmann::json* JsonObjectReader::array(std::string_view key) const {
  const nlohmann::json* value = find(key);
  if (value != nullptr && !value->is_array()) throwTypeMismatch(key, "an array", *value);
  return value;
}

std::optional<std::string> JsonObjectReader::firstString(std::initializer_list<std::string_view> keys) const {
  for (const std::string_view key : keys) {
    if (auto value = string(key)) return value;
  }
  return std::nullopt;
}

std::string JsonObjectReader::requiredString(std::string_view key) const {
  const nlohmann::json& value = required(key, "a string");
  if (!value.is_string()) throwTypeMismatch(key, "a string", value);
  return value.get_ref<const std::string&>();
}

const nlohmann::json& JsonObjectReader::required(std::string_view key, std::string_view expected) const {
  const auto it = object_.find(key);
  if (it == object_.end())
    throw DecodingError(DecodingError::Kind::keyNotFound, codingPath(key), "No value for a required key.");
  if (it->is_null())
    throw DecodingError(DecodingError::Kind::valueNotFound, codingPath(key),
                        "Expected " + std::string(expected) + " but found null.");
  return *it;
}

void JsonObjectReader::throwTypeMismatch(std::string_view key, std::string_view expected,
                                         const nlohmann::json& found) const {
  platform::throwTypeMismatch(codingPath(key), expected, found);
}

}  // namespace tovix::platform

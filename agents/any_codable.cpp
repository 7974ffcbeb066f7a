#include "agents/any_codable.h"

#include <cmath>
#include <type_traits>
#include <utility>

#include "platform/json_parser.h"
#include "platform/json_reader.h"

namespace tovix::agents {

namespace {

using Json = nlohmann::json;
using Type = Json::value_t;

constexpr std::string_view kCannotDecode = "Cannot decode AnyCodable";
constexpr std::string_view kCannotEncode = "Cannot encode AnyCodable";

// The path below a value, built only when something fails there: each level
// puts its own key (".name") or index ("[3]") in front on the way back up.
void prependKey(std::string& path, std::string_view key) {
  path.insert(0, key);
  path.insert(0, 1, '.');
}

void prependIndex(std::string& path, std::size_t index) {
  path.insert(0, "[" + std::to_string(index) + "]");
}

std::string joinedPath(std::string_view base, std::string_view below) {
  if (base.empty() && !below.empty() && below.front() == '.') below.remove_prefix(1);
  std::string path(base);
  path += below;
  return path;
}

// Walks `value` (a Json or a const Json) depth first and calls `leaf` on
// every value that is not an array or an object. Gives false at the first
// leaf that `leaf` refuses, or at a container deeper than the nesting limit
// (which keeps this recursion and later ones off the end of the stack), with
// the path below `value` to that spot in `failure`.
template <class J, class Leaf>
bool everyLeaf(J& value, const Leaf& leaf, std::string& failure, std::size_t depth = 0) {
  constexpr bool kConst = std::is_const_v<J>;
  using Array = std::conditional_t<kConst, const Json::array_t, Json::array_t>;
  using Object = std::conditional_t<kConst, const Json::object_t, Json::object_t>;
  const bool container = value.is_array() || value.is_object();
  if (container && depth < platform::kMaxJsonDepth) {
    if (value.is_array()) {
      auto& elements = value.template get_ref<Array&>();
      for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!everyLeaf(elements[i], leaf, failure, depth + 1)) {
          prependIndex(failure, i);
          return false;
        }
      }
    } else {
      for (auto& [key, member] : value.template get_ref<Object&>()) {
        if (!everyLeaf(member, leaf, failure, depth + 1)) {
          prependKey(failure, key);
          return false;
        }
      }
    }
    return true;
  }
  if (!container && leaf(value)) return true;
  failure.clear();
  return false;
}

// Whether a leaf is one of the kinds JSON text can hold: no binary data, no
// discarded value, no infinite or NaN number.
bool writable(const Json& leaf) {
  if (leaf.is_number_float()) return std::isfinite(leaf.get_ref<const Json::number_float_t&>());
  return !leaf.is_binary() && !leaf.is_discarded();
}

// Keeps a leaf to the seven kinds: an integer that fits becomes signed, a
// larger one a double.
bool normalizeLeaf(Json& leaf) {
  if (leaf.is_number_unsigned()) {
    if (const auto integer = platform::jsonInteger(leaf)) {
      leaf = *integer;
    } else {
      leaf = static_cast<double>(leaf.get_ref<const Json::number_unsigned_t&>());
    }
    return true;
  }
  return writable(leaf);
}

[[noreturn]] void throwCannotDecode(std::string_view codingPath, std::string_view below) {
  throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, joinedPath(codingPath, below),
                                std::string(kCannotDecode));
}

// A copy of `value` to write out; throws when JSON cannot hold it.
Json checkedCopy(const Json& value, std::string_view codingPath) {
  std::string failure;
  if (!everyLeaf(value, writable, failure))
    throw platform::EncodingError(joinedPath(codingPath, failure), std::string(kCannotEncode));
  return value;
}

}  // namespace

AnyCodable::AnyCodable(List list) : value_(Json::array()) {
  auto& array = value_.get_ref<Json::array_t&>();
  array.reserve(list.size());
  for (AnyCodable& element : list) array.push_back(std::move(element.value_));
}

AnyCodable::AnyCodable(Map map) : value_(Json::object()) {
  auto& object = value_.get_ref<Json::object_t&>();
  for (auto& [key, member] : map) object.emplace_hint(object.end(), key, std::move(member.value_));
}

AnyCodable AnyCodable::fromJson(const Json& value, std::string_view codingPath) {
  // Copying a value is itself recursive, so an over-deep one is refused first.
  std::string failure;
  if (!everyLeaf(value, [](const Json&) { return true; }, failure)) throwCannotDecode(codingPath, failure);
  return fromJson(Json(value), codingPath);
}

AnyCodable AnyCodable::fromJson(Json&& value, std::string_view codingPath) {
  AnyCodable result;
  result.value_ = std::move(value);
  std::string failure;
  if (!everyLeaf(result.value_, normalizeLeaf, failure)) throwCannotDecode(codingPath, failure);
  return result;
}

AnyCodable::Map AnyCodable::mapFromJson(const Json& object, std::string_view codingPath) {
  if (!object.is_object()) platform::throwTypeMismatch(std::string(codingPath), "an object", object);
  Map map;
  for (const auto& [key, member] : object.get_ref<const Json::object_t&>())
    map.emplace_hint(map.end(), key, fromJson(member, platform::codingPathAppending(codingPath, key)));
  return map;
}

AnyCodable::List AnyCodable::listFromJson(const Json& array, std::string_view codingPath) {
  if (!array.is_array()) platform::throwTypeMismatch(std::string(codingPath), "an array", array);
  const auto& elements = array.get_ref<const Json::array_t&>();
  List list;
  list.reserve(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i)
    list.push_back(fromJson(elements[i], platform::codingPathAppending(codingPath, i)));
  return list;
}

Json AnyCodable::toJson() const { return checkedCopy(value_, {}); }

AnyCodable::Kind AnyCodable::kind() const {
  switch (value_.type()) {
    case Type::boolean: return Kind::boolean;
    case Type::number_integer:
    case Type::number_unsigned: return Kind::integer;
    case Type::number_float: return Kind::floatingPoint;
    case Type::string: return Kind::string;
    case Type::array: return Kind::list;
    case Type::object: return Kind::map;
    default: return Kind::null;
  }
}

std::optional<bool> AnyCodable::boolValue() const {
  if (!value_.is_boolean()) return std::nullopt;
  return value_.get<bool>();
}

std::optional<std::int64_t> AnyCodable::intValue() const { return platform::jsonInteger(value_); }

std::optional<double> AnyCodable::doubleValue() const {
  if (value_.is_number_float()) return value_.get_ref<const Json::number_float_t&>();
  if (const auto integer = intValue()) return static_cast<double>(*integer);
  return std::nullopt;
}

std::optional<std::string_view> AnyCodable::stringValue() const {
  if (!value_.is_string()) return std::nullopt;
  return std::string_view(value_.get_ref<const std::string&>());
}

std::optional<AnyCodable::List> AnyCodable::listValue() const {
  if (!value_.is_array()) return std::nullopt;
  List list;
  list.reserve(value_.size());
  for (const Json& element : value_) {
    AnyCodable wrapped;
    wrapped.value_ = element;
    list.push_back(std::move(wrapped));
  }
  return list;
}

std::optional<AnyCodable::Map> AnyCodable::mapValue() const {
  if (!value_.is_object()) return std::nullopt;
  Map map;
  for (const auto& [key, member] : value_.get_ref<const Json::object_t&>()) {
    AnyCodable wrapped;
    wrapped.value_ = member;
    map.emplace_hint(map.end(), key, std::move(wrapped));
  }
  return map;
}

void to_json(Json& json, const AnyCodable& value) { json = value.toJson(); }

void from_json(const Json& json, AnyCodable& value) { value = AnyCodable::fromJson(json); }

Json toJson(const AnyCodable::Map& map) {
  Json object = Json::object();
  auto& members = object.get_ref<Json::object_t&>();
  for (const auto& [key, member] : map) members.emplace_hint(members.end(), key, checkedCopy(member.json(), key));
  return object;
}

Json toJson(const AnyCodable::List& list) {
  Json array = Json::array();
  auto& elements = array.get_ref<Json::array_t&>();
  elements.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    elements.push_back(checkedCopy(list[i].json(), "[" + std::to_string(i) + "]"));
  return array;
}

std::optional<AnyCodable::Map> flexibleMapMember(const platform::JsonObjectReader& read, std::string_view key,
                                                 std::string_view scalarName) {
  const nlohmann::json* value = read.find(key);
  if (value == nullptr) return std::nullopt;
  const std::string path = read.codingPath(key);
  try {
    // An object that cannot be read as a map cannot be read as one value
    // either: both stop at the same member.
    if (value->is_object()) return AnyCodable::mapFromJson(*value, path);
    AnyCodable::Map map;
    map.emplace(std::string(scalarName), AnyCodable::fromJson(*value, path));
    return map;
  } catch (const platform::DecodingError&) {
    return std::nullopt;
  }
}

}  // namespace tovix::agents

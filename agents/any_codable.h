#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json_reader.h"

namespace tovix::agents {

// One JSON value of any shape: tool input and responses of agent events,
// free-form payloads of apps and surfaces.
//
// It holds exactly one of seven kinds: null, Boolean, signed 64-bit integer,
// double, string, list, map. The held value is a nlohmann::json kept to those
// kinds, so the elements of a list and the members of a map are plain JSON
// values of the same seven kinds; they are wrapped again only when asked for
// (listValue, mapValue). It offers no equality: compare the values you take
// out (json(), intValue(), ...).
//
// Reading a JSON value keeps the first of these readings that fits: null;
// Boolean (never an integer); a number that fits a signed 64-bit integer;
// any other number as a double; string; list; map. So an integer above
// INT64_MAX (which nlohmann keeps as unsigned) becomes the nearest double,
// never a wrapped-around integer, and a number written with a fraction or
// exponent (7.5, 4.0, 1e2) stays a double.
//
// Failures throw platform::DecodingError (dataCorrupted, "Cannot decode
// AnyCodable") for a JSON value outside the seven kinds (binary data, a
// discarded value, a non-finite number), and platform::EncodingError
// ("Cannot encode AnyCodable") when a non-finite double, which JSON cannot
// hold, is written; both carry the path to the offending value. Values
// nested deeper than platform::kMaxJsonDepth fail both ways too, so that no
// walk of a value can exhaust the stack.
class AnyCodable {
 public:
  enum class Kind { null, boolean, integer, floatingPoint, string, list, map };
  using List = std::vector<AnyCodable>;
  using Map = std::map<std::string, AnyCodable, std::less<>>;

  AnyCodable() = default;  // null
  AnyCodable(std::nullptr_t) {}
  AnyCodable(bool value) : value_(value) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  AnyCodable(T value) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
      if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        value_ = static_cast<double>(value);
        return;
      }
    }
    value_ = static_cast<std::int64_t>(value);
  }
  AnyCodable(double value) : value_(value) {}
  AnyCodable(std::string value) : value_(std::move(value)) {}
  AnyCodable(std::string_view value) : value_(std::string(value)) {}
  AnyCodable(const char* value) : value_(std::string(value)) {}
  AnyCodable(List list);
  AnyCodable(Map map);

  // Reads one JSON value by the rules above. `codingPath` names where the
  // value sits, for the error.
  static AnyCodable fromJson(const nlohmann::json& value, std::string_view codingPath = {});
  static AnyCodable fromJson(nlohmann::json&& value, std::string_view codingPath = {});
  // Reads a JSON object as a map, or a JSON array as a list; another type
  // throws platform::DecodingError (typeMismatch).
  static Map mapFromJson(const nlohmann::json& object, std::string_view codingPath = {});
  static List listFromJson(const nlohmann::json& array, std::string_view codingPath = {});

  // The value as JSON. Throws platform::EncodingError for a non-finite double.
  nlohmann::json toJson() const;

  Kind kind() const;
  // The held value, always one of the seven kinds (a non-finite double only
  // when one was given to the constructor).
  const nlohmann::json& json() const { return value_; }
  bool isNull() const { return value_.is_null(); }
  std::optional<bool> boolValue() const;
  std::optional<std::int64_t> intValue() const;
  // A double, or an integer widened to double; absent for the other kinds.
  std::optional<double> doubleValue() const;
  // Refers into this value.
  std::optional<std::string_view> stringValue() const;
  std::optional<List> listValue() const;
  std::optional<Map> mapValue() const;

  // The typed round trip through JSON: `value` written with its to_json and
  // read back as an AnyCodable, or this value written and read with T's
  // from_json. Any failure gives std::nullopt, never an exception. How
  // strictly T reads numbers is up to its from_json (nlohmann's own
  // conversions turn 4.5 into the int 4).
  template <class T>
  static std::optional<AnyCodable> fromEncodable(const T& value) noexcept {
    try {
      return fromJson(nlohmann::json(value));
    } catch (...) {
      return std::nullopt;
    }
  }

  template <class T>
  std::optional<T> decoded() const noexcept {
    try {
      return toJson().template get<T>();
    } catch (...) {
      return std::nullopt;
    }
  }

 private:
  nlohmann::json value_;
};

// For nlohmann's get<AnyCodable>() and conversions of records that hold one.
void to_json(nlohmann::json& json, const AnyCodable& value);
void from_json(const nlohmann::json& json, AnyCodable& value);

// A map or a list of values as JSON (throws as toJson does).
nlohmann::json toJson(const AnyCodable::Map& map);
nlohmann::json toJson(const AnyCodable::List& list);

// A member that may take any shape: an object is kept as it is, any other
// value becomes the map whose one member `scalarName` holds it. Absent, or
// unreadable as AnyCodable, gives nothing; never throws.
std::optional<AnyCodable::Map> flexibleMapMember(const platform::JsonObjectReader& read, std::string_view key,
                                                 std::string_view scalarName);

}  // namespace tovix::agents

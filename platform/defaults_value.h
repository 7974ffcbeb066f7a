#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/clock.h"
#include "platform/crypto.h"

namespace tovix::platform {

// A date among the defaults, kept apart from a plain number.
struct DefaultsDate {
  Date seconds = 0;  // since 1970
  bool operator==(const DefaultsDate&) const = default;
};

// One value kept in the defaults: a Boolean, a 64-bit integer, a number, a
// text, a date, bytes, or a list or dictionary of such values. Values of
// different kinds are never equal (1 and 1.0 differ).
class DefaultsValue {
 public:
  using Array = std::vector<DefaultsValue>;
  using Dictionary = std::map<std::string, DefaultsValue, std::less<>>;
  using Storage = std::variant<bool, std::int64_t, double, std::string, DefaultsDate, Bytes, Array, Dictionary>;

  DefaultsValue(bool value) : storage_(value) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  DefaultsValue(T value) : storage_(static_cast<std::int64_t>(value)) {}
  DefaultsValue(double value) : storage_(value) {}
  DefaultsValue(const char* value) : storage_(std::string(value)) {}
  DefaultsValue(std::string value) : storage_(std::move(value)) {}
  DefaultsValue(DefaultsDate value) : storage_(value) {}
  DefaultsValue(Bytes value) : storage_(std::move(value)) {}
  DefaultsValue(Array value) : storage_(std::move(value)) {}
  DefaultsValue(Dictionary value) : storage_(std::move(value)) {}

  const Storage& storage() const { return storage_; }
  // The value when it is of kind T, else null.
  template <class T>
  const T* get() const {
    return std::get_if<T>(&storage_);
  }

  // False when a number or date in it, at any depth, is infinite or NaN:
  // JSON has no text for those.
  bool isFinite() const;

  bool operator==(const DefaultsValue&) const = default;

 private:
  Storage storage_;
};

// The form of a value in a defaults file. Booleans, integers, numbers, texts,
// lists and dictionaries are their JSON selves; the rest are objects with one
// member: {"$date": seconds since 1970}, {"$data": "<base64url>"}. A
// dictionary that itself has exactly one member named "$date", "$data" or
// "$dictionary" is written as {"$dictionary": {...}}, so no dictionary is
// ever read back as something else.
nlohmann::json encodeDefaultsValue(const DefaultsValue& value);
// Nothing for null, an integer beyond 64 bits or a malformed tagged object.
std::optional<DefaultsValue> decodeDefaultsValue(const nlohmann::json& json);

}  // namespace tovix::platform

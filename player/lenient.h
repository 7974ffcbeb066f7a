#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace tovix::player {

// A value read tolerantly: when the JSON value in hand cannot be decoded as a
// T (another JSON kind, an object lacking something T needs), the wrapper
// holds nothing and the failure goes no further.
template <class T>
struct Lenient {
  std::optional<T> value;

  // `decode` turns the JSON value into a T and throws when it cannot.
  template <class Decode>
  static Lenient decode(const nlohmann::json& json, Decode&& decode) {
    try {
      return Lenient{std::optional<T>(decode(json))};
    } catch (const std::exception&) {
      return Lenient{};
    }
  }
};

// The member `key` of `object` read leniently: a missing member, null and an
// unusable value all give nothing.
template <class T, class Decode>
std::optional<T> lenientMember(const nlohmann::json& object, const char* key, Decode&& decode) {
  const auto member = object.find(key);
  if (member == object.end() || member->is_null()) return std::nullopt;
  return Lenient<T>::decode(*member, decode).value;
}

}  // namespace tovix::player

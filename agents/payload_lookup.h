#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "agents/any_codable.h"

namespace tovix::agents {

// Lenient reads of the members of a plugin's free-form "payload" object. A
// missing member, and a member of another shape than the one asked for, give
// nothing; nothing here throws. Refers to the map, which must outlive it.
class PayloadLookup {
 public:
  explicit PayloadLookup(const AnyCodable::Map& payload) : payload_(payload) {}
  explicit PayloadLookup(AnyCodable::Map&&) = delete;

  // A JSON string.
  std::optional<std::string> string(std::string_view key) const;
  // A JSON object.
  std::optional<AnyCodable::Map> object(std::string_view key) const;
  // Any present value, null included, as the object whose one member `as`
  // holds it.
  std::optional<AnyCodable::Map> wrapped(std::string_view key, std::string_view as) const;
  // An integer; a floating-point number truncated toward zero when the result
  // fits in 64 bits; or a string that is a decimal integer in range, with an
  // optional leading "+" or "-" and nothing else around it.
  std::optional<std::int64_t> integer(std::string_view key) const;

 private:
  const AnyCodable* find(std::string_view key) const;

  const AnyCodable::Map& payload_;
};

}  // namespace tovix::agents

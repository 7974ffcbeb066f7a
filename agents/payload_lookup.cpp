#include "agents/payload_lookup.h"

#include "platform/text.h"

#include <charconv>
#include <cmath>

namespace tovix::agents {

namespace {

// -2^63 and 2^63, both exact as doubles.
constexpr double kInt64Lowest = -9223372036854775808.0;
constexpr double kInt64End = 9223372036854775808.0;

std::optional<std::int64_t> truncated(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double whole = std::trunc(value);
  if (whole < kInt64Lowest || whole >= kInt64End) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

}  // namespace

const AnyCodable* PayloadLookup::find(std::string_view key) const {
  const auto it = payload_.find(key);
  return it == payload_.end() ? nullptr : &it->second;
}

std::optional<std::string> PayloadLookup::string(std::string_view key) const {
  const AnyCodable* value = find(key);
  if (value == nullptr) return std::nullopt;
  if (const auto text = value->stringValue()) return std::string(*text);
  return std::nullopt;
}

std::optional<AnyCodable::Map> PayloadLookup::object(std::string_view key) const {
  const AnyCodable* value = find(key);
  if (value == nullptr) return std::nullopt;
  return value->mapValue();
}

std::optional<AnyCodable::Map> PayloadLookup::wrapped(std::string_view key, std::string_view as) const {
  const AnyCodable* value = find(key);
  if (value == nullptr) return std::nullopt;
  return AnyCodable::Map{{std::string(as), *value}};
}

std::optional<std::int64_t> PayloadLookup::integer(std::string_view key) const {
  const AnyCodable* value = find(key);
  if (value == nullptr) return std::nullopt;
  switch (value->kind()) {
    case AnyCodable::Kind::integer: return value->intValue();
    case AnyCodable::Kind::floatingPoint: return truncated(*value->doubleValue());
    case AnyCodable::Kind::string: return platform::parseSignedDecimal(*value->stringValue());
    default: return std::nullopt;
  }
}

}  // namespace tovix::agents

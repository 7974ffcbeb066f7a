#include "apps/model/tovix_app_payload_bounds.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "platform/json_text.h"
#include "platform/user_characters.h"

namespace tovix::apps::TovixAppPayloadBounds {
namespace {

constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

struct ShapeLimits {
  std::size_t maxDepth;
  std::size_t maxObjectKeys;
  std::size_t maxArrayLength;
  std::size_t maxStringLength;
};

constexpr ShapeLimits kPayloadLimits{kMaxPayloadDepth, kMaxObjectKeys, kMaxArrayLength, kMaxStringLength};
constexpr ShapeLimits kStoredValueLimits{kMaxStoredValueDepth, kUnlimited, kUnlimited, kUnlimited};

// Counts are checked before members are walked, and the walk stops at the
// first failure. Keys count toward an object's size only.
bool jsonShapeIsWithinBounds(const nlohmann::json& value, std::size_t depth, const ShapeLimits& limits) {
  if (depth > limits.maxDepth) return false;
  if (value.is_string()) return platform::characterCount(value.get_ref<const std::string&>()) <= limits.maxStringLength;
  if (value.is_array()) {
    if (value.size() > limits.maxArrayLength) return false;
    return std::all_of(value.begin(), value.end(), [&](const nlohmann::json& element) {
      return jsonShapeIsWithinBounds(element, depth + 1, limits);
    });
  }
  if (value.is_object()) {
    if (value.size() > limits.maxObjectKeys) return false;
    return std::all_of(value.begin(), value.end(), [&](const nlohmann::json& member) {
      return jsonShapeIsWithinBounds(member, depth + 1, limits);
    });
  }
  return true;
}

std::optional<std::size_t> encodedByteCount(const nlohmann::json& value) {
  try {
    const std::string text = value.dump();
    return text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '/'));
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;  // text that is not UTF-8
  }
}

// The value's plain JSON; absent for a non-finite number, which JSON cannot hold.
template <class Value>
std::optional<nlohmann::json> plainJson(const Value& value) {
  try {
    if constexpr (std::is_same_v<Value, agents::AnyCodable>) {
      return value.toJson();
    } else {
      return agents::toJson(value);
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool isValidPayload(const std::optional<nlohmann::json>& plain) {
  if (!plain) return false;
  const auto bytes = encodedByteCount(*plain);
  return bytes && *bytes <= kMaxPayloadBytes && jsonShapeIsWithinBounds(*plain, 0, kPayloadLimits);
}

bool isIdentifierCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == ':' || c == '-';
}

}  // namespace

std::optional<std::size_t> jsonByteCount(const agents::AnyCodable& value) {
  const auto plain = plainJson(value);
  return plain ? encodedByteCount(*plain) : std::nullopt;
}

std::optional<std::size_t> jsonByteCount(const agents::AnyCodable::Map& value) {
  const auto plain = plainJson(value);
  return plain ? encodedByteCount(*plain) : std::nullopt;
}

bool isValidDedupeKey(std::string_view text) { return isValidSharedIdentifier(text, kMaxDedupeKeyLength); }

bool isValidStorageKey(std::string_view text) { return isValidSharedIdentifier(text, kMaxStorageKeyLength); }

bool isValidSurfaceProps(const agents::AnyCodable::Map& props) { return isValidPayload(plainJson(props)); }

bool isValidActionPayload(const agents::AnyCodable& payload) { return isValidPayload(plainJson(payload)); }

bool isValidStorageValue(std::string_view bytes) {
  if (bytes.size() > kMaxStoredValueBytes) return false;
  const auto parsed = platform::parseJson(bytes);
  return parsed && jsonShapeIsWithinBounds(*parsed, 0, kStoredValueLimits);
}

}  // namespace tovix::apps::TovixAppPayloadBounds

#include "apps/surfaces/surface_payload_bounds.h"

#include <algorithm>

#include "platform/json_encoder_text.h"
#include "platform/user_characters.h"

namespace tovix::apps {

bool SurfacePayloadBounds::isValidDedupeKey(std::string_view key) {
  constexpr std::size_t kMaxDedupeKeyLength = 64;
  const auto allowed = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == ':' || c == '-';
  };
  return !key.empty() && key.size() <= kMaxDedupeKeyLength && std::ranges::all_of(key, allowed) &&
         !key.starts_with("__tovix");
}

std::optional<std::size_t> SurfacePayloadBounds::jsonByteCount(const agents::AnyCodable::Map& props) {
  try {
    return platform::encoderText(agents::toJson(props)).size();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool SurfacePayloadBounds::jsonShapeIsWithinBounds(const nlohmann::json& value, int depth, const Shape& shape) {
  if (depth > shape.maxDepth) return false;
  if (value.is_string()) {
    return platform::characterCount(value.get_ref<const std::string&>()) <= shape.maxStringCharacters;
  }
  if (value.is_array() && value.size() > shape.maxListItems) return false;
  if (value.is_object() && value.size() > shape.maxObjectEntries) return false;
  if (!value.is_structured()) return true;
  return std::ranges::all_of(value, [&](const nlohmann::json& child) {
    return jsonShapeIsWithinBounds(child, depth + 1, shape);
  });
}

}  // namespace tovix::apps

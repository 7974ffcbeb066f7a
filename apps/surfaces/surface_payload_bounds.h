#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "agents/any_codable.h"

namespace tovix::apps {

// The bounds an app's surface payloads must keep.
struct SurfacePayloadBounds {
  SurfacePayloadBounds() = delete;

  struct Shape {
    int maxDepth = 6;
    std::size_t maxObjectEntries = 64;
    std::size_t maxListItems = 50;
    // In user-perceived characters; object keys are not measured.
    std::size_t maxStringCharacters = 1000;
  };

  static constexpr std::size_t kMaxPropsBytes = 16384;

  // Non-empty, at most 64 characters of ASCII letters, digits, ".", "_", ":"
  // and "-", and not starting with "__tovix".
  static bool isValidDedupeKey(std::string_view key);
  // The bytes of the props' JSON text; none when they have no JSON form.
  static std::optional<std::size_t> jsonByteCount(const agents::AnyCodable::Map& props);
  // Whether `value`, sitting at `depth`, and everything in it keep the shape.
  static bool jsonShapeIsWithinBounds(const nlohmann::json& value, int depth, const Shape& shape);
};

}  // namespace tovix::apps

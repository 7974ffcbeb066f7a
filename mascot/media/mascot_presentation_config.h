#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tovix::mascot {

// Which way the mascot's artwork looks; "neutral" is never mirrored.
enum class MascotNaturalFacing { left, neutral, right };

struct MascotPresentationConfig {
  // Absent behaves as neutral.
  std::optional<MascotNaturalFacing> naturalFacing;

  // Throws platform::DecodingError, also for a facing other than the three.
  static MascotPresentationConfig fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

}  // namespace tovix::mascot

#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tovix::mascot {

// The audio file an edge plays when its clip starts; no link, no sound.
struct EdgeSound {
  std::optional<std::string> url;
  std::optional<bool> loop;      // absent: plays once
  std::optional<double> volume;  // absent: 1.0

  static EdgeSound fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

}  // namespace tovix::mascot

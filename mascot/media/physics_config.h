#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tovix::mascot {

// Every record here reads strictly (a wrong JSON type fails, null is absent)
// and writes only the fields it holds. `fromJson` throws platform::DecodingError.

// The panel sliding while the laptop is tilted.
struct MotionTiltDrift {
  std::optional<bool> enabled;
  std::optional<std::vector<std::string>> axes;
  std::optional<double> threshold;
  std::optional<double> strength;
  std::optional<double> smoothing;
  std::optional<bool> invert;

  // Used when a configuration names no tilt drift at all.
  static MotionTiltDrift appDefault();

  static MotionTiltDrift fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

struct MotionSlap {
  std::optional<bool> enabled;
  std::optional<double> threshold;
  std::optional<double> cooldown;

  static MotionSlap fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

struct MotionShake {
  std::optional<bool> enabled;
  std::optional<double> peakThreshold;
  std::optional<std::int64_t> minPeaks;
  std::optional<double> windowSec;
  std::optional<double> cooldown;

  static MotionShake fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

struct MotionConfig {
  std::optional<MotionTiltDrift> tiltDrift;
  std::optional<MotionSlap> slap;
  std::optional<MotionShake> shake;

  static MotionConfig fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

// Gravity, bounce and the motion-sensor settings of a mascot's panel.
struct PhysicsConfig {
  double gravity = 0;
  std::optional<double> bounce;
  std::optional<MotionConfig> motion;

  static PhysicsConfig fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

}  // namespace tovix::mascot

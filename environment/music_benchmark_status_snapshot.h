#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace tovix::environment {

// The trusted music player as it runs now.
struct MusicBenchmarkPlayerSnapshot {
  std::int32_t processID = 0;
  std::string bundleIdentifier;
  std::optional<std::string> localizedName;

  bool operator==(const MusicBenchmarkPlayerSnapshot&) const = default;
};

// A one-shot report of the music detection, for measuring it from outside.
struct MusicBenchmarkStatusSnapshot {
  platform::Date capturedAt = 0;
  std::int32_t appProcessID = 0;
  bool beatFollowingEnabled = false;
  std::optional<MusicBenchmarkPlayerSnapshot> trustedPlayer;
  std::string captureStatus;
  std::uint64_t captureResultCount = 0;
  std::optional<double> lastCaptureResultAgeSeconds;
  double musicConfidence = 0;
  double speechConfidence = 0;
  double beatConfidence = 0;
  std::optional<double> estimatedTempoBPM;
  double detectionSourceKind = 0;
  std::string sessionMonitoringMode;

  bool operator==(const MusicBenchmarkStatusSnapshot&) const = default;
};

// The JSON object with one member per field, named after it, in field order;
// absent values are left out and `capturedAt` is written as seconds since
// 2001-01-01 UTC. Nothing when a number is infinite or NaN, which JSON cannot
// hold.
std::optional<nlohmann::ordered_json> toJson(const MusicBenchmarkStatusSnapshot& snapshot);

}  // namespace tovix::environment

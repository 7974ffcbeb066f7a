#include "environment/music_benchmark_status_snapshot.h"

#include <cmath>
#include <initializer_list>

#include "platform/json_dates.h"

namespace tovix::environment {

namespace {

bool allFinite(std::initializer_list<std::optional<double>> numbers) {
  for (const auto& number : numbers)
    if (number && !std::isfinite(*number)) return false;
  return true;
}

nlohmann::ordered_json toJson(const MusicBenchmarkPlayerSnapshot& player) {
  nlohmann::ordered_json json = {{"processID", player.processID}, {"bundleIdentifier", player.bundleIdentifier}};
  if (player.localizedName) json["localizedName"] = *player.localizedName;
  return json;
}

}  // namespace

std::optional<nlohmann::ordered_json> toJson(const MusicBenchmarkStatusSnapshot& snapshot) {
  const double capturedAt = platform::secondsSince2001(snapshot.capturedAt);
  if (!allFinite({capturedAt, snapshot.lastCaptureResultAgeSeconds, snapshot.musicConfidence,
                  snapshot.speechConfidence, snapshot.beatConfidence, snapshot.estimatedTempoBPM,
                  snapshot.detectionSourceKind}))
    return std::nullopt;

  nlohmann::ordered_json json = {
      {"capturedAt", capturedAt},
      {"appProcessID", snapshot.appProcessID},
      {"beatFollowingEnabled", snapshot.beatFollowingEnabled},
  };
  if (snapshot.trustedPlayer) json["trustedPlayer"] = toJson(*snapshot.trustedPlayer);
  json["captureStatus"] = snapshot.captureStatus;
  json["captureResultCount"] = snapshot.captureResultCount;
  if (snapshot.lastCaptureResultAgeSeconds) json["lastCaptureResultAgeSeconds"] = *snapshot.lastCaptureResultAgeSeconds;
  json["musicConfidence"] = snapshot.musicConfidence;
  json["speechConfidence"] = snapshot.speechConfidence;
  json["beatConfidence"] = snapshot.beatConfidence;
  if (snapshot.estimatedTempoBPM) json["estimatedTempoBPM"] = *snapshot.estimatedTempoBPM;
  json["detectionSourceKind"] = snapshot.detectionSourceKind;
  json["sessionMonitoringMode"] = snapshot.sessionMonitoringMode;
  return json;
}

}  // namespace tovix::environment

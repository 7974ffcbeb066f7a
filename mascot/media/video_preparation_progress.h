#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace tovix::mascot {

// Where the preparation of one clip stands. Only `downloading` and `ready`
// carry data; the other fields stay at their defaults, so equality compares
// the stage and the data that stage carries.
struct VideoPreparationProgress {
  enum class Stage { checkingCache, queued, downloading, validating, preparingPlayback, ready, failed };

  Stage stage = Stage::checkingCache;
  std::int64_t receivedBytes = 0;
  std::optional<std::int64_t> expectedBytes;
  bool cacheHit = false;

  static VideoPreparationProgress checkingCache() { return {Stage::checkingCache}; }
  static VideoPreparationProgress queued() { return {Stage::queued}; }
  static VideoPreparationProgress downloading(std::int64_t receivedBytes, std::optional<std::int64_t> expectedBytes) {
    return {Stage::downloading, receivedBytes, expectedBytes};
  }
  // A download of which only the finished fraction is known, in thousandths.
  static VideoPreparationProgress downloadingFraction(double fraction);
  static VideoPreparationProgress validating() { return {Stage::validating}; }
  static VideoPreparationProgress preparingPlayback() { return {Stage::preparingPlayback}; }
  static VideoPreparationProgress ready(bool cacheHit) { return {Stage::ready, 0, std::nullopt, cacheHit}; }
  static VideoPreparationProgress failed() { return {Stage::failed}; }

  friend bool operator==(const VideoPreparationProgress&, const VideoPreparationProgress&) = default;
};

// Called from any thread; consumers move to their own loop before touching
// shared state.
using VideoPreparationProgressCallback = std::function<void(const VideoPreparationProgress&)>;

// A clip ready to play from the video cache.
struct PreparedVideo {
  std::filesystem::path localURL;
  std::optional<double> durationSeconds;
  bool cacheHit = false;

  friend bool operator==(const PreparedVideo&, const PreparedVideo&) = default;
};

}  // namespace tovix::mascot

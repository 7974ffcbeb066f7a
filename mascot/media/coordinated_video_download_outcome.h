#pragma once

#include <filesystem>
#include <utility>

namespace tovix::mascot {

// How urgently a file is wanted: `foreground` when a caller waits to show it
// now, `background` when it is fetched ahead of need.
enum class VideoDownloadPriority { foreground, background };

// What bringing one file into the video cache came to. `cached` and
// `downloaded` carry the file's place in the cache; the others carry none.
struct CoordinatedVideoDownloadOutcome {
  enum class Kind { cached, downloaded, expiredCredentials, retryableFailure, failed, cancelled };

  Kind kind = Kind::failed;
  std::filesystem::path fileURL;

  static CoordinatedVideoDownloadOutcome cached(std::filesystem::path file) { return {Kind::cached, std::move(file)}; }
  static CoordinatedVideoDownloadOutcome downloaded(std::filesystem::path file) {
    return {Kind::downloaded, std::move(file)};
  }
  static CoordinatedVideoDownloadOutcome expiredCredentials() { return {Kind::expiredCredentials}; }
  static CoordinatedVideoDownloadOutcome retryableFailure() { return {Kind::retryableFailure}; }
  static CoordinatedVideoDownloadOutcome failed() { return {Kind::failed}; }
  static CoordinatedVideoDownloadOutcome cancelled() { return {Kind::cancelled}; }

  friend bool operator==(const CoordinatedVideoDownloadOutcome&, const CoordinatedVideoDownloadOutcome&) = default;
};

}  // namespace tovix::mascot

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/tovix_timeline_level.h"
#include "diagnostics/tovix_timeline_value.h"
#include "mascot/media/media_url.h"
#include "mascot/media/tovix_animation_edge.h"
#include "mascot/media/validated_video_cache_keys.h"
#include "mascot/media/coordinated_video_download_outcome.h"
#include "platform/cancellation.h"
#include "platform/clock.h"
#include "platform/task.h"

namespace tovix::platform {
class Executor;
class Paths;
}  // namespace tovix::platform

namespace tovix::mascot {

// The mascot's clips, images and sounds on disk: one flat, private folder
// holding one file per link, named by the link's stable cache key, so a
// re-signed link finds the file of the old one. One instance serves the whole
// process; its fields never change after construction.
class VideoCache {
 public:
  // Whether a file is playable media of one kind. Blocking (it reads and
  // decodes the file): run it off the main loop. Safe on any thread and
  // concurrently; every failure is "not valid".
  using FileCheck = std::function<bool(const std::filesystem::path& file)>;
  // The pause between warm-up retry rounds; throws platform::CancelledError
  // when `cancel` fires.
  using RetryWait = std::function<platform::Task<void>(std::uint64_t nanoseconds, platform::CancellationToken cancel)>;

  // Creates `cacheDir` as a 0700 folder of this user. When that fails, or the
  // path is a symbolic link or another user's folder, the cache holds nothing:
  // lookups find no file and eviction removes nothing.
  //
  // The download coordinator and the downloader that fetches into the cache
  // are the other two members of the cache; they join this constructor with
  // the download operations.
  VideoCache(std::filesystem::path cacheDir, FileCheck validateVideo, FileCheck validateImage,
             FileCheck validateSound, RetryWait waitBeforePreloadRetry);

  // The cache folder inside the user's cache folder.
  static std::filesystem::path folderIn(const platform::Paths& paths);
  // A retry wait that sleeps on `timers`, which must outlive the cache.
  static RetryWait sleepingOn(platform::Executor& timers);

  const std::filesystem::path& cacheDir() const { return cacheDir_; }
  const FileCheck& validateVideo() const { return validateVideo_; }
  const FileCheck& validateImage() const { return validateImage_; }
  const FileCheck& validateSound() const { return validateSound_; }
  const RetryWait& waitBeforePreloadRetry() const { return waitBeforePreloadRetry_; }
  ValidatedVideoCacheKeys& validatedCacheKeys() const { return validatedCacheKeys_; }

  // The cached file of `url` when there is one (unchecked), else `url` itself.
  std::string resolve(const MediaURL& url) const;
  // The cached file of `url` when it exists and passed the video check during
  // this run; a file that fails the check is deleted. Blocking when the check
  // runs.
  std::optional<std::filesystem::path> validatedCachedURL(const MediaURL& url) const;
  // The cached file of `url` when there is one, unchecked.
  std::optional<std::filesystem::path> cachedFile(const MediaURL& url) const;

  // A stacked-alpha AV1 clip with at least one frame and a length. HEVC and
  // other clips do not play on this platform and fail. Blocking.
  static bool validatePlayableVideo(const std::filesystem::path& file);
  // A sound with an audio stream that decodes to some samples. Blocking.
  static bool validatePlayableSound(const std::filesystem::path& file);
  // The clip's length in seconds when it reads as a playable clip. Blocking.
  static std::optional<double> videoDurationSeconds(const std::filesystem::path& file);
  // The file's size in bytes; 0 when it cannot be read.
  static std::int64_t fileSize(const std::filesystem::path& file);

  // Removes every entry of the folder older than `olderThan` seconds before
  // `now` (by its own modification date, links not followed) unless its name
  // is in `keeping`. Blocking: run it in the background.
  void evictStaleFiles(const std::set<std::string>& keeping, double olderThan, platform::Date now) const;

  // The cache keys of every "hevc" and "webm" link in `videos`.
  static std::set<std::string> referencedCacheKeys(const std::vector<TovixAnimationVideos>& videos);

  // Writes one "video.cache.event" of the cache's work on `key` to the
  // developer timeline of this thread, in the timeline context bound here.
  static void logCacheEvent(std::string_view stage, const std::string& key, const std::string& operationID,
                            VideoDownloadPriority priority, diagnostics::TovixTimelineOutcome outcome,
                            std::optional<std::string> reason, diagnostics::TovixTimelineDetails details);

 private:
  std::filesystem::path cacheDir_;
  bool folderIsPrivate_;
  FileCheck validateVideo_;
  FileCheck validateImage_;
  FileCheck validateSound_;
  RetryWait waitBeforePreloadRetry_;
  mutable ValidatedVideoCacheKeys validatedCacheKeys_;
};

}  // namespace tovix::mascot

#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/tovix_timeline_level.h"
#include "diagnostics/tovix_timeline_value.h"
#include "mascot/media/coordinated_video_download_outcome.h"
#include "mascot/media/mascot_config_fetching.h"
#include "mascot/media/mascot_media_file.h"
#include "mascot/media/mascot_media_preparation_request.h"
#include "mascot/media/media_url.h"
#include "mascot/media/playable_clip_links.h"
#include "mascot/media/tovix_animation_config.h"
#include "mascot/media/tovix_animation_edge.h"
#include "mascot/media/validated_video_cache_keys.h"
#include "mascot/media/video_download_coordinator.h"
#include "mascot/media/video_downloading.h"
#include "mascot/media/video_preparation_progress.h"
#include "platform/cancellation.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/task.h"

namespace tovix::platform {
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

  // What the cache downloads with. Everything referenced must outlive the cache.
  struct Downloads {
    std::shared_ptr<VideoDownloadCoordinator> coordinator;
    VideoDownloading& downloader;
    // Runs the blocking file checks.
    platform::WorkQueue& checks;
    // Times the pause before a download's second attempt.
    platform::Executor& timers;
    const platform::Clock& clock;
  };

  // What a batch of a delivery's files came to. The lists are in the order
  // the downloads ended.
  struct MascotMediaOutcome {
    std::vector<MascotMediaFile> expired;
    // Ended with `retryableFailure` or `failed`.
    std::vector<MascotMediaFile> failed;
    bool cancelled = false;

    friend bool operator==(const MascotMediaOutcome&, const MascotMediaOutcome&) = default;
  };

  // What a batch of clip links came to, by link text.
  struct BatchResult {
    std::set<std::string> expiredCredentials;
    std::set<std::string> retryableFailures;
    bool failed = false;
    bool cancelled = false;

    friend bool operator==(const BatchResult&, const BatchResult&) = default;
  };

  // What bringing a mascot's first clip into the cache came to.
  enum class InitialLoopPreloadResult {
    cached,
    downloaded,
    // No loop at the initial pose onto itself, or no playable link on it.
    missingInitialLoop,
    // The link was refused as expired.
    forbidden,
    failed,
  };

  // A mascot's clip edges by how soon they are likely to play: the initial
  // pose's loops; the other loops and the ways out of the initial pose; the
  // rest.
  using WarmupTiers = std::array<std::vector<TovixAnimationEdge>, 3>;

  // Creates `cacheDir` as a 0700 folder of this user. When that fails, or the
  // path is a symbolic link or another user's folder, the cache holds nothing:
  // lookups find no file and eviction removes nothing.
  VideoCache(std::filesystem::path cacheDir, FileCheck validateVideo, FileCheck validateImage,
             FileCheck validateSound, RetryWait waitBeforePreloadRetry, Downloads downloads);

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
  // A picture the player can show as a still. Blocking.
  static bool validatePlayableImage(const std::filesystem::path& file);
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

  // Brings one remote file into the cache, sharing one transfer among all
  // callers of its cache key: up to two attempts, each staged in a
  // ".partial-" file of the cache folder, judged by its status, checked by
  // `validate` (the video check when absent) off the loop and only then
  // renamed to its key. A file already in place is returned unchecked.
  // Never throws; `cancellation` releases this caller with `cancelled`.
  platform::Task<CoordinatedVideoDownloadOutcome> coordinatedDownload(MediaURL url, VideoDownloadPriority priority,
                                                                     std::string operationID,
                                                                     std::optional<FileCheck> validate,
                                                                     VideoPreparationProgressCallback progress,
                                                                     platform::CancellationToken cancellation) const;
  // Whether a refused answer says that the link's signature expired.
  static bool isExpiredCredentialResponse(int statusCode, const std::optional<std::string>& body);

  // The files, in order, that have no file in the cache. Unchecked.
  std::vector<MascotMediaFile> missingMascotMedia(const std::vector<MascotMediaFile>& files) const;
  // Downloads every missing file at once (the coordinator bounds how many
  // run), each checked by the check of its kind. `progress` gets the
  // fraction of the batch done, each file weighing the same, from any
  // thread; the report made when the last file ends is 1.
  platform::Task<MascotMediaOutcome> downloadMascotMedia(std::vector<MascotMediaFile> files,
                                                        VideoDownloadPriority priority,
                                                        std::function<void(double)> progress,
                                                        platform::CancellationToken cancellation) const;
  // Checks the cached copies not yet checked this run, one at a time, and
  // deletes and returns, in order, those that fail.
  platform::Task<std::vector<MascotMediaFile>> repairMascotMedia(std::vector<MascotMediaFile> files) const;
  // Downloads the clips of `urls` that have no checked copy, one per cache
  // key, under the operation id `operationIDs` holds for the key (else a new
  // one). Byte progress is passed on for a single download only; the end is
  // reported as `ready` or `failed`, and not at all when cancelled.
  platform::Task<BatchResult> downloadAndDetectExpiredCredentials(std::vector<MediaURL> urls,
                                                                 VideoDownloadPriority priority,
                                                                 std::map<std::string, std::string> operationIDs,
                                                                 VideoPreparationProgressCallback progress,
                                                                 platform::CancellationToken cancellation) const;
  // Fetches a marketplace mascot's config afresh through `store` and
  // downloads once more, in the background, the `failed` clip links that it
  // holds under new links of the same cache key.
  platform::Task<void> refreshAndRetry(std::string slug, std::set<std::string> failed, MascotConfigFetching& store,
                                       platform::CancellationToken cancellation) const;

  // Brings the clip of `config`'s initial loop (canonicalInitialLoopEdge,
  // its clip chosen by `links`) into the cache in the foreground. Never
  // throws; a cancelled download ends `failed` unless the file arrived.
  platform::Task<InitialLoopPreloadResult>
  preloadInitialLoop(TovixAnimationConfig config, PlayableClipLinks links,
                     VideoPreparationProgressCallback progress,
                     platform::CancellationToken cancellation) const;
  // The checked local copy of one clip and its length, downloaded in the
  // foreground when missing; nothing when it cannot be played. Every step
  // goes to the timeline under `operationID`. Never throws.
  platform::Task<std::optional<PreparedVideo>>
  prepareForPlayback(MediaURL url, std::string operationID,
                     VideoPreparationProgressCallback progress,
                     platform::CancellationToken cancellation) const;

  // Downloads every clip of `config` ahead of need, tier by tier, retrying
  // transient failures in rounds until they end or `cancellation` fires, and,
  // for a marketplace mascot, refreshing expired links once through `store`.
  // Reports on the console and the timeline only; never throws.
  platform::Task<void> preload(TovixAnimationConfig config,
                               std::optional<std::string> marketplaceSlug,
                               PlayableClipLinks links,
                               MascotConfigFetching &store,
                               platform::CancellationToken cancellation) const;
  static WarmupTiers classifyEdges(const TovixAnimationConfig &config);
  // Keeps each clip (by cache key) only at its first edge over all tiers, in
  // order; edges without a clip are dropped.
  static WarmupTiers dedupeTiers(WarmupTiers tiers,
                                 const PlayableClipLinks &links);
  // One warm-up request per distinct clip of `edges`, in order.
  static std::vector<MascotMediaPreparationRequest>
  warmupRequests(const std::vector<TovixAnimationEdge> &edges,
                 const TovixAnimationConfig &config,
                 const PlayableClipLinks &links);
  // Downloads the requests' clips under their ids; `logRequests` records each
  // request on the timeline first.
  platform::Task<BatchResult>
  preloadBatch(std::vector<MascotMediaPreparationRequest> requests,
               VideoDownloadPriority priority, bool logRequests,
               platform::CancellationToken cancellation) const;
  // Retries the requests in rounds after growing pauses (2 s doubling to at
  // most 30 s) until none fails in a retryable way; the result holds no
  // retryable links.
  platform::Task<BatchResult>
  retryWarmup(std::vector<MascotMediaPreparationRequest> requests,
              platform::CancellationToken cancellation) const;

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
  struct Attempt;
  class Flight;

  // The check of a media file's kind.
  const FileCheck& checkFor(MascotMediaKind kind) const;
  // Runs `check` on `file` on the checks queue.
  platform::Task<bool> runCheck(const FileCheck& check, std::filesystem::path file) const;

  RetryWait waitBeforePreloadRetry_;
  mutable ValidatedVideoCacheKeys validatedCacheKeys_;
  Downloads downloads_;
};

}  // namespace tovix::mascot

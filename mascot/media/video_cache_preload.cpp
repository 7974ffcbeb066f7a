// The cache's preparation of one clip that somebody waits for.

#include <utility>

#include "mascot/media/video_cache.h"
#include "mascot/media/video_cache_key.h"
#include "platform/background.h"

namespace tovix::mascot {

namespace {

using diagnostics::TovixTimelineOutcome;
using Outcome = CoordinatedVideoDownloadOutcome;

}  // namespace

platform::Task<VideoCache::InitialLoopPreloadResult> VideoCache::preloadInitialLoop(
    TovixAnimationConfig config, PlayableClipLinks links, VideoPreparationProgressCallback progress,
    platform::CancellationToken cancellation) const {
  if (!progress) progress = [](const VideoPreparationProgress&) {};
  const auto edge = config.canonicalInitialLoopEdge();
  const auto url = edge ? links.clip(*edge) : std::nullopt;
  if (!url) co_return InitialLoopPreloadResult::missingInitialLoop;

  auto lookUp = [this, &url] {
    return platform::runInBackground(downloads_.checks, [&] { return validatedCachedURL(*url); });
  };
  if (co_await lookUp()) {
    progress(VideoPreparationProgress::ready(true));
    co_return InitialLoopPreloadResult::cached;
  }
  const auto batch = co_await downloadAndDetectExpiredCredentials({*url}, VideoDownloadPriority::foreground, {},
                                                                  progress, std::move(cancellation));
  if (batch.expiredCredentials.contains(url->text())) co_return InitialLoopPreloadResult::forbidden;
  co_return co_await lookUp() ? InitialLoopPreloadResult::downloaded : InitialLoopPreloadResult::failed;
}

platform::Task<std::optional<PreparedVideo>> VideoCache::prepareForPlayback(
    MediaURL url, std::string operationID, VideoPreparationProgressCallback progress,
    platform::CancellationToken cancellation) const {
  if (!progress) progress = [](const VideoPreparationProgress&) {};
  const std::string key = stableCacheKey(url);
  auto log = [&](std::string_view stage, diagnostics::TovixTimelineDetails details = {}) {
    logCacheEvent(stage, key, operationID, VideoDownloadPriority::foreground, TovixTimelineOutcome::success,
                  std::nullopt, std::move(details));
  };
  auto ready = [&](std::filesystem::path file, bool cacheHit) -> platform::Task<PreparedVideo> {
    const auto duration =
        co_await platform::runInBackground(downloads_.checks, [&file] { return videoDurationSeconds(file); });
    progress(VideoPreparationProgress::ready(cacheHit));
    log("playback_ready", {{"cache_hit", cacheHit},
                           {"duration_seconds", duration ? diagnostics::TovixTimelineValue(*duration) : nullptr}});
    co_return PreparedVideo{std::move(file), duration, cacheHit};
  };

  log("cache_check_started");
  if (auto local = co_await platform::runInBackground(downloads_.checks, [&] { return validatedCachedURL(url); })) {
    co_return co_await ready(std::move(*local), true);
  }
  log("cache_miss");
  auto outcome = co_await coordinatedDownload(std::move(url), VideoDownloadPriority::foreground, operationID,
                                              std::nullopt, progress, std::move(cancellation));
  switch (outcome.kind) {
    case Outcome::Kind::cached:
    case Outcome::Kind::downloaded: {
      const bool cacheHit = outcome.kind == Outcome::Kind::cached;
      validatedCacheKeys_.insert(key);
      progress(VideoPreparationProgress::preparingPlayback());
      log("playback_preparing", {{"cache_hit", cacheHit}});
      co_return co_await ready(std::move(outcome.fileURL), cacheHit);
    }
    case Outcome::Kind::expiredCredentials:
    case Outcome::Kind::retryableFailure:
    case Outcome::Kind::failed:
      progress(VideoPreparationProgress::failed());
      break;
    case Outcome::Kind::cancelled:
      break;
  }
  co_return std::nullopt;
}

}  // namespace tovix::mascot

// The cache's operations on many files at once.

#include <utility>

#include "mascot/media/each_as_it_ends.h"
#include "mascot/media/mascot_delivery_document.h"
#include "mascot/media/mascot_media_progress.h"
#include "mascot/media/video_cache.h"
#include "mascot/media/video_cache_key.h"
#include "platform/background.h"
#include "platform/log.h"
#include "platform/uuid.h"
#include "player/link_trust.h"

namespace tovix::mascot {

namespace {

using Outcome = CoordinatedVideoDownloadOutcome;

struct EndedFile {
  std::size_t index;
  Outcome outcome;
};

struct BatchItem {
  std::string url;
  Outcome outcome;
};

std::string newOperationID() { return platform::Uuid::random().text(); }

platform::Task<EndedFile> fileDownload(const VideoCache& cache, std::size_t index, MediaURL url,
                                       VideoDownloadPriority priority, VideoCache::FileCheck check,
                                       std::shared_ptr<MascotMediaProgress> fraction,
                                       platform::CancellationToken cancellation) {
  auto byteProgress = [fraction, index](const VideoPreparationProgress& progress) {
    if (progress.stage != VideoPreparationProgress::Stage::downloading || !progress.expectedBytes ||
        *progress.expectedBytes <= 0) {
      return;
    }
    fraction->update(static_cast<int>(index),
                     static_cast<double>(progress.receivedBytes) / static_cast<double>(*progress.expectedBytes));
  };
  auto outcome = co_await cache.coordinatedDownload(std::move(url), priority, newOperationID(), std::move(check),
                                                    std::move(byteProgress), std::move(cancellation));
  co_return EndedFile{index, std::move(outcome)};
}

platform::Task<BatchItem> linkDownload(const VideoCache& cache, MediaURL url, VideoDownloadPriority priority,
                                       std::string operationID, VideoPreparationProgressCallback progress,
                                       platform::CancellationToken cancellation) {
  std::string text = url.text();
  auto outcome = co_await cache.coordinatedDownload(std::move(url), priority, std::move(operationID), std::nullopt,
                                                    std::move(progress), std::move(cancellation));
  co_return BatchItem{std::move(text), std::move(outcome)};
}

}  // namespace

const VideoCache::FileCheck& VideoCache::checkFor(MascotMediaKind kind) const {
  switch (kind) {
    case MascotMediaKind::image:
      return validateImage_;
    case MascotMediaKind::sound:
      return validateSound_;
    case MascotMediaKind::video:
      break;
  }
  return validateVideo_;
}

std::vector<MascotMediaFile> VideoCache::missingMascotMedia(const std::vector<MascotMediaFile>& files) const {
  std::vector<MascotMediaFile> missing;
  for (const auto& file : files) {
    if (!cachedFile(file.url)) missing.push_back(file);
  }
  return missing;
}

platform::Task<VideoCache::MascotMediaOutcome> VideoCache::downloadMascotMedia(
    std::vector<MascotMediaFile> files, VideoDownloadPriority priority, std::function<void(double)> progress,
    platform::CancellationToken cancellation) const {
  if (!progress) progress = [](double) {};
  const auto missing = missingMascotMedia(files);
  MascotMediaOutcome result;
  if (missing.empty()) {
    progress(1.0);
    co_return result;
  }

  auto fraction = std::make_shared<MascotMediaProgress>(static_cast<int>(missing.size()), std::move(progress));
  fraction->report();
  std::vector<platform::Task<EndedFile>> children;
  for (std::size_t index = 0; index < missing.size(); ++index) {
    children.push_back(fileDownload(*this, index, missing[index].url, priority, checkFor(missing[index].kind),
                                    fraction, cancellation));
  }
  co_await eachAsItEnds(std::move(children), [&](EndedFile ended) {
    const auto& file = missing[ended.index];
    const auto kind = ended.outcome.kind;
    if (kind == Outcome::Kind::expiredCredentials) {
      result.expired.push_back(file);
    } else if (kind == Outcome::Kind::retryableFailure || kind == Outcome::Kind::failed) {
      result.failed.push_back(file);
    } else if (kind == Outcome::Kind::cancelled) {
      result.cancelled = true;
    }
    fraction->finish(static_cast<int>(ended.index));
  });
  co_return result;
}

platform::Task<std::vector<MascotMediaFile>> VideoCache::repairMascotMedia(std::vector<MascotMediaFile> files) const {
  std::vector<MascotMediaFile> deleted;
  for (auto& file : files) {
    const auto local = cachedFile(file.url);
    if (!local) continue;
    std::string key = local->filename().string();
    if (validatedCacheKeys_.contains(key)) continue;
    if (co_await runCheck(checkFor(file.kind), *local)) {
      validatedCacheKeys_.insert(std::move(key));
      continue;
    }
    platform::consoleLine("VideoCache: evicting invalid cached " + std::string(rawValue(file.kind)) + " " + key);
    std::error_code ignored;
    std::filesystem::remove(*local, ignored);
    deleted.push_back(std::move(file));
  }
  co_return deleted;
}

platform::Task<VideoCache::BatchResult> VideoCache::downloadAndDetectExpiredCredentials(
    std::vector<MediaURL> urls, VideoDownloadPriority priority, std::map<std::string, std::string> operationIDs,
    VideoPreparationProgressCallback progress, platform::CancellationToken cancellation) const {
  if (!progress) progress = [](const VideoPreparationProgress&) {};
  auto operationIDFor = [&operationIDs](const std::string& key) {
    const auto found = operationIDs.find(key);
    return found != operationIDs.end() ? found->second : newOperationID();
  };

  std::set<std::string> seen;
  std::vector<MediaURL> toDownload;
  for (auto& url : urls) {
    const std::string key = stableCacheKey(url);
    if (!seen.insert(key).second) continue;
    const auto local =
        co_await platform::runInBackground(downloads_.checks, [this, &url] { return validatedCachedURL(url); });
    if (local) {
      logCacheEvent("cache_hit", key, operationIDFor(key), priority, diagnostics::TovixTimelineOutcome::success,
                    std::nullopt, {{"cache_hit", true}});
    } else {
      toDownload.push_back(std::move(url));
    }
  }
  BatchResult result;
  if (toDownload.empty()) {
    progress(VideoPreparationProgress::ready(true));
    co_return result;
  }

  std::vector<platform::Task<BatchItem>> children;
  for (auto& url : toDownload) {
    std::string operationID = operationIDFor(stableCacheKey(url));
    children.push_back(linkDownload(*this, std::move(url), priority, std::move(operationID),
                                    toDownload.size() == 1 ? progress : nullptr, cancellation));
  }
  co_await eachAsItEnds(std::move(children), [&result](BatchItem item) {
    switch (item.outcome.kind) {
      case Outcome::Kind::expiredCredentials:
        result.expiredCredentials.insert(std::move(item.url));
        break;
      case Outcome::Kind::retryableFailure:
        result.retryableFailures.insert(std::move(item.url));
        break;
      case Outcome::Kind::failed:
        result.failed = true;
        break;
      case Outcome::Kind::cancelled:
        result.cancelled = true;
        break;
      case Outcome::Kind::cached:
      case Outcome::Kind::downloaded:
        break;
    }
  });
  if (result.cancelled || cancellation.isCancelled()) co_return result;
  const bool anyFailure = !result.expiredCredentials.empty() || !result.retryableFailures.empty() || result.failed;
  progress(anyFailure ? VideoPreparationProgress::failed() : VideoPreparationProgress::ready(false));
  co_return result;
}

platform::Task<void> VideoCache::refreshAndRetry(std::string slug, std::set<std::string> failed,
                                                 MascotConfigFetching& store,
                                                 platform::CancellationToken cancellation) const {
  platform::consoleLine("VideoCache: expired credentials on " + std::to_string(failed.size()) +
                        " URL(s), refreshing " + slug);
  const MascotConfigAnswer answer = co_await store.marketplaceConfig(slug, std::nullopt);
  if (answer.kind == MascotConfigAnswer::Kind::failed ||
      (answer.kind == MascotConfigAnswer::Kind::refused && answer.statusCode)) {
    platform::consoleLine("VideoCache: refresh failed for " + slug + " (transient)");
    co_return;
  }
  if (answer.kind != MascotConfigAnswer::Kind::received || !answer.playableConfig) co_return;

  // The warm-up asks for the clips that play here, which are the delivery's
  // AV1 files where it names them; when two fresh links share a cache key,
  // the first edge's wins.
  const auto links =
      answer.delivery
          ? PlayableClipLinks::of(
                MascotDeliveryDocument(answer.delivery->foundationObject()),
                player::LinkTrust::delivered())
          : PlayableClipLinks();
  std::map<std::string, MediaURL> freshByKey;
  for (const auto& edge : answer.playableConfig->edges) {
    if (const auto fresh = links.clip(edge))
      freshByKey.try_emplace(stableCacheKey(*fresh), *fresh);
  }
  std::vector<MediaURL> retry;
  for (const auto& link : failed) {
    const auto expired = MediaURL::parse(link);
    if (!expired) continue;
    const auto fresh = freshByKey.find(stableCacheKey(*expired));
    if (fresh != freshByKey.end()) retry.push_back(fresh->second);
  }
  if (retry.empty()) co_return;

  const auto result = co_await downloadAndDetectExpiredCredentials(std::move(retry), VideoDownloadPriority::background,
                                                                  {}, nullptr, std::move(cancellation));
  if (!result.expiredCredentials.empty()) {
    platform::consoleLine("VideoCache: credentials still expired after refresh for " + slug);
  }
}

}  // namespace tovix::mascot

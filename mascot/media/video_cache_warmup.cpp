// The background warm-up of every clip of a mascot.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "mascot/media/mascot_media_preparation_timeline.h"
#include "mascot/media/video_cache.h"
#include "mascot/media/video_cache_key.h"
#include "platform/log.h"
#include "platform/uuid.h"

namespace tovix::mascot {

namespace {

using Request = MascotMediaPreparationRequest;

constexpr const char* kPreloadIncomplete = "VideoCache: preload incomplete due to non-retryable media";

// Higher priority first (none counts as 0), then by id; stable.
void sortByUrgency(std::vector<TovixAnimationEdge>& edges) {
  std::stable_sort(edges.begin(), edges.end(), [](const auto& a, const auto& b) {
    const double left = a.priority.value_or(0);
    const double right = b.priority.value_or(0);
    return left != right ? left > right : a.id < b.id;
  });
}

// The cache keys of those `links` that parse.
std::set<std::string> cacheKeys(const std::set<std::string>& links) {
  std::set<std::string> keys;
  for (const auto& link : links) {
    if (const auto url = MediaURL::parse(link)) keys.insert(stableCacheKey(*url));
  }
  return keys;
}

std::vector<Request> withKeyAmong(const std::vector<Request>& requests, const std::set<std::string>& keys) {
  std::vector<Request> kept;
  std::copy_if(requests.begin(), requests.end(), std::back_inserter(kept),
               [&keys](const auto& request) { return keys.contains(request.cacheKey); });
  return kept;
}

// 2^round seconds, the exponent capped at 5 and the result at 30 s.
std::uint64_t retryDelaySeconds(int round) {
  return std::min<std::uint64_t>(30, std::uint64_t{1} << std::min(round, 5));
}

}  // namespace

VideoCache::WarmupTiers VideoCache::classifyEdges(const TovixAnimationConfig& config) {
  WarmupTiers tiers;
  for (const auto& edge : config.edges) {
    const bool fromInitial = edge.source == config.initialNode;
    const std::size_t tier = edge.isLoop && fromInitial ? 0 : edge.isLoop || fromInitial ? 1 : 2;
    tiers[tier].push_back(edge);
  }
  sortByUrgency(tiers[1]);
  sortByUrgency(tiers[2]);
  return tiers;
}

VideoCache::WarmupTiers VideoCache::dedupeTiers(WarmupTiers tiers, const PlayableClipLinks& links) {
  std::set<std::string> seen;
  for (auto& tier : tiers) {
    std::erase_if(tier, [&](const TovixAnimationEdge& edge) {
      const auto clip = links.clip(edge);
      return !clip || !seen.insert(stableCacheKey(*clip)).second;
    });
  }
  return tiers;
}

std::vector<MascotMediaPreparationRequest> VideoCache::warmupRequests(const std::vector<TovixAnimationEdge>& edges,
                                                                      const TovixAnimationConfig& config,
                                                                      const PlayableClipLinks& links) {
  std::vector<Request> requests;
  std::set<std::string> seen;
  for (const auto& edge : edges) {
    const auto clip = links.clip(edge);
    if (!clip || !seen.insert(stableCacheKey(*clip)).second) continue;
    requests.emplace_back(platform::Uuid::random().text(), *clip, config, edge, Request::Purpose::cacheWarmup);
  }
  return requests;
}

platform::Task<VideoCache::BatchResult> VideoCache::preloadBatch(std::vector<MascotMediaPreparationRequest> requests,
                                                                 VideoDownloadPriority priority, bool logRequests,
                                                                 platform::CancellationToken cancellation) const {
  if (requests.empty()) co_return BatchResult{};
  std::map<std::string, std::string> operationIDs;
  std::vector<MediaURL> urls;
  for (const auto& request : requests) {
    if (logRequests) MascotMediaPreparationTimeline::requested(request);
    operationIDs.emplace(request.cacheKey, request.id);
    urls.push_back(request.remoteURL);
  }
  co_return co_await downloadAndDetectExpiredCredentials(std::move(urls), priority, std::move(operationIDs), nullptr,
                                                         std::move(cancellation));
}

platform::Task<VideoCache::BatchResult> VideoCache::retryWarmup(std::vector<MascotMediaPreparationRequest> requests,
                                                                platform::CancellationToken cancellation) const {
  BatchResult result;
  if (requests.empty() || cancellation.isCancelled()) co_return result;
  for (int round = 1;; ++round) {
    const std::uint64_t delay = retryDelaySeconds(round);
    for (const auto& request : requests) {
      logCacheEvent("warmup_retry_scheduled", request.cacheKey, request.id, VideoDownloadPriority::background,
                    diagnostics::TovixTimelineOutcome::success, "retryable_background_failure",
                    {{"purpose", std::string(rawValue(request.purpose))},
                     {"retry_round", round},
                     {"retry_delay_ms", static_cast<std::int64_t>(delay * 1000)}});
    }
    platform::consoleLine("VideoCache: retrying " + std::to_string(requests.size()) + " warm-up asset(s) in " +
                          std::to_string(delay) + "s (round " + std::to_string(round) + ")");
    bool waited = true;
    try {
      co_await waitBeforePreloadRetry_(delay * 1'000'000'000, cancellation);
    } catch (...) {
      waited = false;
    }
    if (!waited) {
      result.cancelled = true;
      co_return result;
    }
    const auto batch = co_await preloadBatch(requests, VideoDownloadPriority::background, false, cancellation);
    result.expiredCredentials.insert(batch.expiredCredentials.begin(), batch.expiredCredentials.end());
    result.failed = result.failed || batch.failed;
    result.cancelled = result.cancelled || batch.cancelled;
    requests = withKeyAmong(requests, cacheKeys(batch.retryableFailures));
    if (requests.empty() || cancellation.isCancelled()) co_return result;
  }
}

platform::Task<void> VideoCache::preload(TovixAnimationConfig config, std::optional<std::string> marketplaceSlug,
                                         PlayableClipLinks links, MascotConfigFetching& store,
                                         platform::CancellationToken cancellation) const {
  const auto tiers = dedupeTiers(classifyEdges(config), links);
  std::set<std::string> expired;
  std::vector<Request> retry;
  bool failed = false;
  for (std::size_t tier = 0; tier < tiers.size(); ++tier) {
    if (cancellation.isCancelled()) co_return;
    const auto requests = warmupRequests(tiers[tier], config, links);
    const auto priority = tier == 0 && marketplaceSlug ? VideoDownloadPriority::foreground
                                                       : VideoDownloadPriority::background;
    const auto batch = co_await preloadBatch(requests, priority, true, cancellation);
    expired.insert(batch.expiredCredentials.begin(), batch.expiredCredentials.end());
    std::ranges::move(withKeyAmong(requests, cacheKeys(batch.retryableFailures)), std::back_inserter(retry));
    failed = failed || batch.failed;
  }
  const auto retried = co_await retryWarmup(std::move(retry), cancellation);
  expired.insert(retried.expiredCredentials.begin(), retried.expiredCredentials.end());
  failed = failed || retried.failed;

  if (!expired.empty() && marketplaceSlug) {
    co_await refreshAndRetry(*marketplaceSlug, std::move(expired), store, cancellation);
  } else if (!expired.empty()) {
    failed = true;
  }
  if (!cancellation.isCancelled()) platform::consoleLine(failed ? kPreloadIncomplete : "VideoCache: preload complete");
}

}  // namespace tovix::mascot

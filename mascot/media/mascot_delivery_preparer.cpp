#include "mascot/media/mascot_delivery_preparer.h"

#include <set>
#include <utility>

#include "mascot/media/mascot_delivery_upgrades.h"
#include "mascot/media/video_cache.h"
#include "mascot/media/video_cache_key.h"
#include "platform/background.h"
#include "platform/log.h"

namespace tovix::mascot {

namespace {

// Only the web service's documents reach the preparer, so every link must be
// one it may deliver.
const player::LinkTrust kDelivered = player::LinkTrust::delivered();

struct Finish {
  std::vector<MascotMediaFile> media;
  std::string localized;
  std::vector<MascotMediaFile> missing;
};

}  // namespace

platform::Task<MascotPreparedDelivery> MascotDeliveryPreparer::prepare(MascotPlayableDelivery playable,
                                                                       VideoDownloadPriority priority,
                                                                       std::function<void(double)> progress) const {
  const VideoCache& cache = services_.cache;
  MascotDeliveryDocument current = playable.document;
  const auto first =
      co_await cache.downloadMascotMedia(current.mediaFiles(kDelivered), priority, std::move(progress), {});

  if (!first.expired.empty() && playable.source) {
    if (auto fresh = co_await freshDelivery(playable, current)) {
      std::set<std::string> expiredKeys;
      for (const auto& file : first.expired) expiredKeys.insert(stableCacheKey(file.url));
      auto retry = fresh->mediaFiles(kDelivered);
      std::erase_if(retry, [&](const auto& file) { return !expiredKeys.contains(stableCacheKey(file.url)); });
      retry = co_await platform::runInBackground(services_.background,
                                                 [&cache, &retry] { return cache.missingMascotMedia(retry); });
      if (!retry.empty()) co_await cache.downloadMascotMedia(std::move(retry), priority, nullptr, {});
      current = std::move(*fresh);
    }
  }

  auto timings = co_await platform::runInBackground(services_.background, [this, &current] {
    return services_.clipLengths.timings(current, kDelivered, services_.cache);
  });
  auto finish = co_await platform::runInBackground(services_.background, [&] {
    Finish done{current.mediaFiles(kDelivered), MascotPreparedDelivery::localizedText(current, timings, cache), {}};
    done.missing = cache.missingMascotMedia(done.media);
    return done;
  });
  if (!finish.missing.empty()) {
    platform::consoleLine("player: " + std::to_string(finish.missing.size()) + " of " +
                          std::to_string(finish.media.size()) + " files of " + playable.config.name +
                          " could not be fetched yet");
  }
  co_return MascotPreparedDelivery{std::move(playable.config), std::move(current),     std::move(finish.localized),
                                   std::move(playable.source), std::move(playable.mascotKey), std::move(finish.media),
                                   std::move(finish.missing),  std::move(timings)};
}

platform::Task<std::optional<MascotDeliveryDocument>> MascotDeliveryPreparer::freshDelivery(
    const MascotPlayableDelivery& playable, const MascotDeliveryDocument& current) const {
  std::optional<std::string> text;
  try {
    text = co_await playable.source->fetchFreshDelivery(services_.fetcher);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
  auto fresh = text ? MascotDeliveryDocument::read(*text) : std::nullopt;
  if (!fresh) co_return std::nullopt;
  applyMacUpgrades(*fresh);
  if (fresh->shape() != current.shape()) co_return std::nullopt;
  co_await platform::runInBackground(services_.background,
                                     [&] { services_.library.save(*text, playable.config, playable.source); });
  co_return fresh;
}

}  // namespace tovix::mascot

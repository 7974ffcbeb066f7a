#include "store/mascot_media_services.h"

#include "mascot/store/mascot_store.h"
#include "platform/log.h"

namespace tovix::store {

MascotMediaServices::MascotMediaServices(Surroundings surroundings)
    : background_(surroundings.background),
      clock_(surroundings.clock),
      appSupportDir_(std::move(surroundings.appSupportDir)),
      downloader_(transfers_, surroundings.background, surroundings.clock),
      downloads_("video-downloads", surroundings.background, surroundings.main),
      videoCache_(mascot::VideoCache::folderIn(surroundings.paths), &mascot::VideoCache::validatePlayableVideo,
                  &mascot::VideoCache::validatePlayableImage, &mascot::VideoCache::validatePlayableSound,
                  mascot::VideoCache::sleepingOn(surroundings.main),
                  {.coordinator = mascot::VideoDownloadCoordinator::make(downloads_, surroundings.clock),
                   .downloader = downloader_,
                   .checks = surroundings.background,
                   .timers = surroundings.main,
                   .clock = surroundings.clock}),
      clipLengths_(mascot::MascotClipLengths::fileBeside(videoCache_.cacheDir())),
      deliveries_(appSupportDir_ / mascot::MascotDeliveryLibrary::kFolderName, surroundings.clock),
      configRequests_({.http = surroundings.http,
                       .background = surroundings.background,
                       .appDefaults = surroundings.appDefaults,
                       .context = std::move(surroundings.requestContext)}),
      configFetcher_(configRequests_, std::move(surroundings.serviceOrigin)) {}

void MascotMediaServices::evictStaleMedia() {
  background_.post([this, entry = evictionGate_.entry()] {
    if (const auto pass = entry.enter()) evict();
  });
}

void MascotMediaServices::evict() const {
  const auto keys = mascot::MascotStore::installedVideoCacheKeys(appSupportDir_, deliveries_);
  if (!keys) {
    platform::consoleLine("VideoCache: eviction skipped, a mascots file could not be read");
    return;
  }
  videoCache_.evictStaleFiles(*keys, kStaleAfterSeconds, clock_.now());
  if (const auto fingerprints = mascot::MascotStore::installedDeliveryFingerprints(appSupportDir_))
    deliveries_.evictStale(*fingerprints, kStaleAfterSeconds);
}

}  // namespace tovix::store

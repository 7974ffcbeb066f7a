#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "mascot/media/mascot_clip_lengths.h"
#include "mascot/media/mascot_delivery_library.h"
#include "mascot/media/video_cache.h"
#include "mascot/media/video_preparation_activity_center.h"
#include "mascot/store/mascot_config_requests.h"
#include "mascot/media/curl_video_downloader.h"
#include "mascot/store/mascot_store_config_fetcher.h"
#include "platform/clock.h"
#include "platform/curl_http_downloader.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/http_client.h"
#include "platform/lifetime_gate.h"
#include "platform/paths.h"
#include "platform/serial_executor.h"

namespace tovix::store {

// The mascot's media, made once for the whole program: the video cache, the
// measured clip lengths, the saved deliveries, the activation's preparation
// record and the config requests fresh deliveries come through. Once per
// start it evicts old media no installed mascot names.
class MascotMediaServices {
 public:
  // Cached files and saved deliveries untouched for 30 days may go.
  static constexpr double kStaleAfterSeconds = 2'592'000;

  struct Surroundings {
    // Where the cache's retry pauses wait.
    platform::Executor& main;
    // Where the eviction, the transfers and the file checks run.
    platform::WorkQueue& background;
    const platform::Clock& clock;
    // The cache lives in the user's cache folder.
    const platform::Paths& paths;
    // The application-support folder: the saved deliveries, and every
    // account's installed mascots.
    std::filesystem::path appSupportDir;
    platform::HttpClient& http;
    const platform::Defaults& appDefaults;
    // The web service's address; none: every config request is refused.
    std::optional<std::string> serviceOrigin;
    // The signed-in account's identity, asked on the main loop.
    std::function<std::optional<mascot::DesktopRequestContext>()> requestContext;
  };

  explicit MascotMediaServices(Surroundings surroundings);
  // Waits for an eviction under way.
  ~MascotMediaServices() { close(); }
  MascotMediaServices(const MascotMediaServices&) = delete;
  MascotMediaServices& operator=(const MascotMediaServices&) = delete;

  mascot::VideoCache& videoCache() { return videoCache_; }
  mascot::MascotClipLengths& clipLengths() { return clipLengths_; }
  const mascot::MascotDeliveryLibrary& deliveries() const { return deliveries_; }
  mascot::VideoPreparationActivityCenter& preparationActivity() { return preparationActivity_; }
  const mascot::MascotConfigRequests& configRequests() const { return configRequests_; }
  mascot::MascotStoreConfigFetcher& configFetcher() { return configFetcher_; }

  // Queues the eviction of cached files and saved deliveries that are stale
  // and that no installed mascot of any account names; does not wait. When
  // some library file cannot be read, nothing is evicted.
  void evictStaleMedia();
  // Waits for an eviction under way; later ones do nothing.
  void close() { evictionGate_.close(); }

 private:
  void evict() const;

  platform::WorkQueue& background_;
  const platform::Clock& clock_;
  std::filesystem::path appSupportDir_;
  platform::CurlHttpDownloader transfers_;
  mascot::CurlVideoDownloader downloader_;
  // The download coordinator's own turn.
  platform::SerialExecutor downloads_;
  mascot::VideoCache videoCache_;
  mascot::MascotClipLengths clipLengths_;
  mascot::MascotDeliveryLibrary deliveries_;
  mascot::VideoPreparationActivityCenter preparationActivity_;
  mascot::MascotConfigRequests configRequests_;
  mascot::MascotStoreConfigFetcher configFetcher_;
  // Last, so it closes before the members the eviction uses go.
  platform::LifetimeGate evictionGate_;
};

}  // namespace tovix::store

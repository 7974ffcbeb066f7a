#include "mascot/media/video_preparation_activity_center.h"

namespace tovix::mascot {

namespace {

// Whether a report shows the clip was not simply found in the cache.
bool indicatesDownload(const VideoPreparationProgress& progress) {
  using Stage = VideoPreparationProgress::Stage;
  switch (progress.stage) {
    case Stage::queued:
    case Stage::downloading:
    case Stage::validating:
    case Stage::preparingPlayback:
      return true;
    case Stage::ready:
      return !progress.cacheHit;
    case Stage::checkingCache:
    case Stage::failed:
      return false;
  }
  return false;
}

}  // namespace

void VideoPreparationActivityCenter::beginActivation(const platform::Uuid& id, std::string name,
                                                     std::optional<std::string> key) {
  sequence_.check();
  activationId_.set(id);
  activationName_.set(std::move(name));
  activationKey_.set(std::move(key));
  activationProgress_.set(VideoPreparationProgress::checkingCache());
  activationRequiredDownload_.set(false);
}

void VideoPreparationActivityCenter::reportActivation(const platform::Uuid& id, const std::string& key,
                                                      const VideoPreparationProgress& progress) {
  sequence_.check();
  if (activationId() != id || activationKey() != key) return;
  activationProgress_.set(progress);
  if (indicatesDownload(progress)) activationRequiredDownload_.set(true);
}

void VideoPreparationActivityCenter::finishActivation(const std::optional<platform::Uuid>& id) {
  sequence_.check();
  if (id && activationId() != id) return;
  activationId_.set(std::nullopt);
  activationName_.set(std::nullopt);
  activationKey_.set(std::nullopt);
  activationProgress_.set(std::nullopt);
  activationRequiredDownload_.set(false);
}

bool VideoPreparationActivityCenter::shouldPresentActivationLoader(const platform::Uuid& id) const {
  sequence_.check();
  return activationId() == id && activationName() && activationRequiredDownload();
}

}  // namespace tovix::mascot

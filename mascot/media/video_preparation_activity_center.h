#pragma once

#include <optional>
#include <string>

#include "mascot/media/video_preparation_progress.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "platform/uuid.h"

namespace tovix::mascot {

// The one record of the mascot activation under way: which activation, its
// mascot's name, the cache key of its first clip, that clip's progress and
// whether a download turned out to be needed. The store creates one and hands
// it to the launch and to the views that show the loading card. Each field
// signals its own changes; setting an equal value does not signal. Main loop
// only: progress from other threads is posted here by its sender.
class VideoPreparationActivityCenter {
 public:
  const std::optional<platform::Uuid>& activationId() const { return activationId_.get(); }
  const std::optional<std::string>& activationName() const { return activationName_.get(); }
  const std::optional<std::string>& activationKey() const { return activationKey_.get(); }
  const std::optional<VideoPreparationProgress>& activationProgress() const { return activationProgress_.get(); }
  bool activationRequiredDownload() const { return activationRequiredDownload_.get(); }

  platform::Observable<std::optional<platform::Uuid>>& activationIdField() { return activationId_; }
  platform::Observable<std::optional<std::string>>& activationNameField() { return activationName_; }
  platform::Observable<std::optional<std::string>>& activationKeyField() { return activationKey_; }
  platform::Observable<std::optional<VideoPreparationProgress>>& activationProgressField() {
    return activationProgress_;
  }
  platform::Observable<bool>& activationRequiredDownloadField() { return activationRequiredDownload_; }

  // Tracks `id` from now on, replacing any earlier activation. Without a key
  // every report is ignored.
  void beginActivation(const platform::Uuid& id, std::string name, std::optional<std::string> key);
  // Progress of the activation's first clip; ignored unless both the id and
  // the key match the tracked ones.
  void reportActivation(const platform::Uuid& id, const std::string& key, const VideoPreparationProgress& progress);
  // Stops tracking: any activation without an id, else only the tracked one.
  void finishActivation(const std::optional<platform::Uuid>& id);
  // True once a report showed that the tracked activation `id` needs its clip
  // fetched, until the activation finishes, whatever the later progress.
  bool shouldPresentActivationLoader(const platform::Uuid& id) const;

 private:
  platform::SequenceChecker sequence_{"VideoPreparationActivityCenter"};
  platform::Observable<std::optional<platform::Uuid>> activationId_;
  platform::Observable<std::optional<std::string>> activationName_;
  platform::Observable<std::optional<std::string>> activationKey_;
  platform::Observable<std::optional<VideoPreparationProgress>> activationProgress_;
  platform::Observable<bool> activationRequiredDownload_{false};
};

}  // namespace tovix::mascot

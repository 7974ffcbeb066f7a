#pragma once

#include <functional>
#include <optional>

#include "mascot/media/mascot_media_loader_presentation_store.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"

namespace tovix::mascot {

// How a state-machine overlay feeds its loading-card store: a card that is to
// stay up comes on screen only if it is still wanted 0.2 s later, so quick
// preparations show none; every other change applies at once, and a card the
// store releases leaves 0.16 s later. Main loop only; the owner outlives
// neither the store nor the loop.
class MascotMediaLoaderPresentationDriver {
 public:
  // Builds the card the view wants now (none = no card).
  using CardBuilder = std::function<std::optional<MascotMediaLoaderPresentation>()>;

  static constexpr double kAppearanceDelaySeconds = 0.2;
  static constexpr double kDismissalDelaySeconds = 0.16;

  MascotMediaLoaderPresentationDriver(MascotMediaLoaderPresentationStore& store, platform::Executor& mainLoop);
  ~MascotMediaLoaderPresentationDriver();
  MascotMediaLoaderPresentationDriver(const MascotMediaLoaderPresentationDriver&) = delete;
  MascotMediaLoaderPresentationDriver& operator=(const MascotMediaLoaderPresentationDriver&) = delete;

  // Called whenever the card the view wants may have changed.
  void cardChanged(CardBuilder build);
  // The view went away: drops the pending steps and the card.
  void viewDisappeared();

 private:
  void cancelAppearance();
  void apply(const std::optional<MascotMediaLoaderPresentation>& card);

  MascotMediaLoaderPresentationStore& store_;
  platform::Executor& mainLoop_;
  platform::TimerHandle appearance_;
  CardBuilder pendingBuild_;
  platform::TimerHandle dismissal_;
  platform::SequenceChecker sequence_{"MascotMediaLoaderPresentationDriver"};
};

}  // namespace tovix::mascot

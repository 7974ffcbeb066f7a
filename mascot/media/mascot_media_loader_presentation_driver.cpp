#include "mascot/media/mascot_media_loader_presentation_driver.h"

#include <utility>

namespace tovix::mascot {

namespace {

bool remainsVisible(const std::optional<MascotMediaLoaderPresentation>& card) {
  return card && card->shouldRemainVisible;
}

}  // namespace

MascotMediaLoaderPresentationDriver::MascotMediaLoaderPresentationDriver(MascotMediaLoaderPresentationStore& store,
                                                                         platform::Executor& mainLoop)
    : store_(store), mainLoop_(mainLoop) {}

MascotMediaLoaderPresentationDriver::~MascotMediaLoaderPresentationDriver() {
  appearance_.cancel();
  dismissal_.cancel();
}

void MascotMediaLoaderPresentationDriver::cardChanged(CardBuilder build) {
  sequence_.check();
  auto card = build();
  if (remainsVisible(card) && !store_.presented()) {
    // A wait already under way keeps its end and builds the newest card then.
    pendingBuild_ = std::move(build);
    if (!appearance_.isCancelled()) return;
    appearance_ = mainLoop_.postAfter(kAppearanceDelaySeconds, [this] {
      appearance_ = {};
      if (auto again = std::exchange(pendingBuild_, nullptr)(); remainsVisible(again)) store_.update(again);
    });
    return;
  }
  cancelAppearance();
  apply(card);
}

void MascotMediaLoaderPresentationDriver::viewDisappeared() {
  sequence_.check();
  cancelAppearance();
  dismissal_.cancel();
  store_.reset();
}

void MascotMediaLoaderPresentationDriver::cancelAppearance() {
  appearance_.cancel();
  pendingBuild_ = nullptr;
}

void MascotMediaLoaderPresentationDriver::apply(const std::optional<MascotMediaLoaderPresentation>& card) {
  const auto token = store_.update(card);
  if (!token) return;
  // Only the newest token can still be valid, so an older dismissal has
  // nothing left to do.
  dismissal_.cancel();
  dismissal_ = mainLoop_.postAfter(kDismissalDelaySeconds, [this, revision = *token] { store_.dismiss(revision); });
}

}  // namespace tovix::mascot

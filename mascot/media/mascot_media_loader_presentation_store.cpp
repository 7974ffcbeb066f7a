#include "mascot/media/mascot_media_loader_presentation_store.h"

namespace tovix::mascot {

namespace {

bool isFinal(const VideoPreparationProgress& progress) {
  using Stage = VideoPreparationProgress::Stage;
  return progress.stage == Stage::ready || progress.stage == Stage::failed;
}

}  // namespace

std::optional<int> MascotMediaLoaderPresentationStore::update(
    const std::optional<MascotMediaLoaderPresentation>& wanted) {
  sequence_.check();
  ++revision_;
  if (!wanted) return tokenIfPresented();
  if (wanted->shouldRemainVisible) {
    presented_.set(wanted);
    return std::nullopt;
  }
  // A quick preparation's running state never comes on screen; only the final
  // state of the preparation already shown (or of none, when neither has an
  // id) replaces the card.
  if (!isFinal(wanted->progress)) return std::nullopt;
  const auto presentedPreparation = presented() ? presented()->context.preparationId : std::nullopt;
  if (presentedPreparation == wanted->context.preparationId) presented_.set(wanted);
  return tokenIfPresented();
}

void MascotMediaLoaderPresentationStore::dismiss(int revision) {
  sequence_.check();
  if (revision == revision_) presented_.set(std::nullopt);
}

void MascotMediaLoaderPresentationStore::reset() {
  sequence_.check();
  ++revision_;
  presented_.set(std::nullopt);
}

std::optional<int> MascotMediaLoaderPresentationStore::tokenIfPresented() const {
  return presented() ? std::optional<int>(revision_) : std::nullopt;
}

}  // namespace tovix::mascot

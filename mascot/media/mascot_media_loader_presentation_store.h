#pragma once

#include <optional>

#include "mascot/media/mascot_media_loader_presentation.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::mascot {

// Decides which loading card of a state-machine mascot is on screen and when
// it goes away. Each change request bumps a revision; a revision handed out
// by update() is a dismissal token, valid until the next change request.
// Main loop only.
class MascotMediaLoaderPresentationStore {
 public:
  const std::optional<MascotMediaLoaderPresentation>& presented() const { return presented_.get(); }
  platform::Observable<std::optional<MascotMediaLoaderPresentation>>& presentedField() { return presented_; }

  // Applies the card the view wants (none = no card). Returns a token when
  // the caller is to remove the card a moment later with dismiss().
  std::optional<int> update(const std::optional<MascotMediaLoaderPresentation>& wanted);
  // Removes the card if `revision` is still the current token.
  void dismiss(int revision);
  // Removes the card at once and voids every token.
  void reset();

 private:
  std::optional<int> tokenIfPresented() const;

  platform::SequenceChecker sequence_{"MascotMediaLoaderPresentationStore"};
  platform::Observable<std::optional<MascotMediaLoaderPresentation>> presented_;
  int revision_ = 0;
};

}  // namespace tovix::mascot

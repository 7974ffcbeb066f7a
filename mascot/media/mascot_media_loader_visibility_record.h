#pragma once

#include <functional>
#include <optional>
#include <string>

#include "mascot/media/mascot_media_loader_log_context.h"
#include "platform/clock.h"
#include "platform/sequence_checker.h"

namespace tovix::mascot {

// The loading card's account of its showings: each showing has its own
// presentation id and is recorded on the developer timeline when it comes on
// screen and, with the time it was shown, when it leaves. Main loop only.
class MascotMediaLoaderVisibilityRecord {
 public:
  using MakeID = std::function<std::string()>;

  // `makeID` defaults to a new UUID text.
  explicit MascotMediaLoaderVisibilityRecord(const platform::Clock& clock, MakeID makeID = {});

  const std::string& presentationId() const { return presentationId_; }

  // The card came on screen showing `context`; ignored while a showing is
  // already under way.
  void appeared(const MascotMediaLoaderLogContext& context);
  // The card left the screen showing `progress`; ignored without a showing.
  void disappeared(const std::optional<VideoPreparationProgress>& progress);

 private:
  const platform::Clock& clock_;
  MakeID makeID_;
  std::string presentationId_;
  std::optional<double> shownSince_;
  std::optional<MascotMediaLoaderLogContext> shownContext_;
  platform::SequenceChecker sequence_{"MascotMediaLoaderVisibilityRecord"};
};

}  // namespace tovix::mascot

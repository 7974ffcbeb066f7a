#pragma once

#include <optional>

#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::store {

// Whether the user paused the mascot, since when, and whether that pause also
// paused a running work-with-me flow. It only records: what a pause or a resume
// does is decided by its owner. The state is kept in the defaults so that a
// pause survives a restart. Main thread only.
class MascotPause {
 public:
  static constexpr const char* kPausedSinceKey = "mascot.pause.pausedSince.v1";
  static constexpr const char* kPausedFlowKey = "mascot.pause.pausedFlow.v1";

  // Restores the state the defaults hold; writes nothing.
  MascotPause(platform::Defaults& defaults, const platform::Clock& clock);
  MascotPause(const MascotPause&) = delete;
  MascotPause& operator=(const MascotPause&) = delete;

  // Present exactly while the mascot is paused.
  const std::optional<platform::Date>& pausedSince() const { return pausedSince_; }
  // False whenever the mascot is not paused.
  bool pausedFlow() const { return pausedFlow_; }
  // Fires after either field changed.
  platform::Signal<>& changed() { return changed_; }

  // Records a pause now, unless one is recorded already: the first pause's
  // time and flow flag stay.
  void markPaused(bool pausedFlow);
  // Clears a recorded pause and its keys, if any.
  void markResumed();

 private:
  platform::Defaults& defaults_;
  const platform::Clock& clock_;
  std::optional<platform::Date> pausedSince_;
  bool pausedFlow_ = false;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"MascotPause"};
};

}  // namespace tovix::store

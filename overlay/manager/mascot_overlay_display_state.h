#pragma once

#include <functional>
#include <utility>

#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::overlay {

// What the overlay's views report about their own layout. Writing a callback
// fires changed(), so its observers see the new one. Main thread only.
class MascotOverlayDisplayState {
 public:
  const std::function<void()>& onStatsGeometryChanged() const { return onStatsGeometryChanged_; }
  void setOnStatsGeometryChanged(std::function<void()> callback) {
    sequence_.check();
    onStatsGeometryChanged_ = std::move(callback);
    changed_.emit();
  }
  // Called when the overlay's elements start or stop competing for space on screen.
  const std::function<void()>& onSurfaceParticipationChanged() const { return onSurfaceParticipationChanged_; }
  void setOnSurfaceParticipationChanged(std::function<void()> callback) {
    sequence_.check();
    onSurfaceParticipationChanged_ = std::move(callback);
    changed_.emit();
  }
  platform::Signal<>& changed() { return changed_; }

  // The stats panel moved or was resized.
  void statsGeometryDidChange() const { run(onStatsGeometryChanged_); }
  void surfaceParticipationDidChange() const { run(onSurfaceParticipationChanged_); }

 private:
  // A copy runs, so a callback may replace itself.
  void run(std::function<void()> callback) const {
    sequence_.check();
    if (callback) callback();
  }

  std::function<void()> onStatsGeometryChanged_;
  std::function<void()> onSurfaceParticipationChanged_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"MascotOverlayDisplayState"};
};

}  // namespace tovix::overlay

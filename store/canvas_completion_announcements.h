#pragma once

#include <string>

#include "mascot/store/canvas_update_completion_coordinator.h"
#include "platform/defaults.h"

namespace tovix::store {

// What the standard defaults remember of canvas-update announcements: per
// mascot the last announced version and presentation id, and the queue of
// completions still waiting for their runtime.
class CanvasCompletionAnnouncements {
 public:
  static constexpr const char* kPendingKey = "tovix.canvas-update-completions.pending.v1";
  static std::string versionKey(const platform::Uuid& mascotId);
  static std::string identityKey(const platform::Uuid& mascotId);

  explicit CanvasCompletionAnnouncements(platform::Defaults& standardDefaults) : defaults_(standardDefaults) {}

  // An older version than the last announced one never counts as new; the
  // same version counts as new when its runtime differs. Records from before
  // presentation ids were kept compare by version alone.
  bool hasAnnounced(const mascot::MascotActivationCompletion& completion) const;
  void markAnnounced(const mascot::MascotActivationCompletion& completion);

  // The stored queue; nothing stored, or no JSON, is an empty queue.
  mascot::CanvasUpdateCompletionCoordinator loadPending() const;
  // Removes the key when nothing is pending; a queue that cannot be written
  // as JSON leaves the stored one as it was.
  void persistPending(const mascot::CanvasUpdateCompletionCoordinator& coordinator);

 private:
  platform::Defaults& defaults_;
};

}  // namespace tovix::store

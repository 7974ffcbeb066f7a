#pragma once

#include <optional>
#include <unordered_set>
#include <vector>

#include "apps/surfaces/tovix_surface_keyboard_state.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// Keeps which app surface holds the user's attention: the surface that gets
// Escape from the global keyboard tap without holding key focus. A surface
// is eligible while it is visible, scoped to attention and its Escape does
// something. Newly eligible surfaces go on top; surfaces that stay eligible
// keep their places. Main thread only.
class TovixSurfaceAttentionCoordinator {
 public:
  // Takes the eligible surfaces of `snapshots` into the stack.
  void reconcile(const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots);
  // Puts a known eligible surface on top; ignores any other.
  void activate(const TovixSurfaceIdentity& identity);
  // Leaves no owner until a surface becomes eligible anew or is activated,
  // for when the user's keyboard intent went elsewhere.
  void clear() { stack_.clear(); }

  // The top of the stack when `snapshots` shows it visible with attention scope.
  std::optional<TovixSurfaceIdentity> owner(const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots) const;

  // Bottom first.
  const std::vector<TovixSurfaceIdentity>& stack() const { return stack_; }

 private:
  std::vector<TovixSurfaceIdentity> stack_;
  std::unordered_set<TovixSurfaceIdentity> knownEligible_;
  platform::SequenceChecker sequence_{"TovixSurfaceAttentionCoordinator"};
};

}  // namespace tovix::apps

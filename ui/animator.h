#pragma once

#include <optional>

#include "ui/animation.h"
#include "ui/display_list.h"

namespace tovix::ui {

class LayoutNode;

// `from` moved `progress` of the way to `to` (0 is `from`, 1 is `to`), command
// by command. A command with nothing to move between — another kind, a path
// of other verbs, other text or image — shows as in `to`; so does all of `to`
// when the lists differ in length or in the order of their command kinds.
DisplayList interpolate(const DisplayList& from, const DisplayList& to, double progress);

// The animation declared (see effects.h) on a view whose followed value
// differs between the two trees, the declarations matched in the order they
// occur; absent when none changed or the changed ones animate nothing.
std::optional<Animation> changedValueAnimation(const LayoutNode* previous, const LayoutNode& next);

// What a window draws while its drawing changes, by the time on the caller's clock.
class Animator {
 public:
  // `next` replaces the drawing at `now`. With an animation and motion
  // allowed, the drawing moves there from what it shows at `now`; otherwise
  // `next` shows at once. Identified views that appear or disappear on the
  // way go through their transitions (see transition.h).
  void change(DisplayList next, std::optional<Animation> animation, bool reduceMotion, double now);
  DisplayList frame(double now) const;
  // False once the animation ended; a repeating one never does.
  bool isRunning(double now) const;

 private:
  DisplayList from_;
  DisplayList to_;
  std::optional<Animation> animation_;
  double start_ = 0;
};

}  // namespace tovix::ui
